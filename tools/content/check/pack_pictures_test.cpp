#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "tools/content/check/pack_files.h"
#include "tools/content/check/stage_files_reader.h"

namespace content::check {

namespace {

struct PngSize {
    int width = 0;
    int height = 0;
};

// Width and height from the IHDR chunk, which a PNG file always starts with.
PngSize pngSize(const std::vector<std::uint8_t>& bytes)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return {};
    }
    auto be32 = [&](std::size_t at) {
        return static_cast<int>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

using ContentPackPictures = PackTest;

// The stage picture sets the map's coordinate space (its grid is a ninth and
// a fifth of it), and every picture a decoration file names must exist.
TEST_F(ContentPackPictures, EveryStageHasItsPicturePreviewAndDecorations)
{
    for (const int mapId : campaignMapIds()) {
        SCOPED_TRACE("map" + std::to_string(mapId));
        const auto picture = app.files().getFileData("stg/map" + std::to_string(mapId) + ".png");
        ASSERT_TRUE(picture);
        const PngSize size = pngSize(*picture);
        EXPECT_EQ(size.width, 1336);
        EXPECT_EQ(size.height, 1002);
        const auto preview =
            app.files().getFileData("stg/icon/map" + std::to_string(mapId) + "_s.png");
        ASSERT_TRUE(preview);
        EXPECT_GT(pngSize(*preview).width, 0);
        for (const DecorationLine& cells : readDecorations(mapId)) {
            if (cells.size() == 5) {
                EXPECT_TRUE(app.files().isFileExist("stg/" + cells[1])) << cells[1];
            }
        }
    }
}

}  // namespace

}  // namespace content::check
