#include "tools/content/content_modules.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "tools/content/fonts/bitmap_font_writer.h"
#include "tools/content/fonts/game_font.h"
#include "tools/content/pack_writer.h"

namespace content {

void generateFonts(PackWriter& pack)
{
    const std::string& source = gameFontSource();
    std::ifstream in(source, std::ios::binary);
    const std::vector<std::uint8_t> ttf((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    if (source.empty() || ttf.empty() || !gameFontFace()) {
        pack.fail("no game font: install fonts-nanum-extra (NanumGothicExtraBold.ttf)");
        return;
    }
    // The game looks the TTF up by this bare name whatever file it came from.
    pack.writeFile("NanumGothicExtraBold.ttf", ttf);
    // Gold digits for prices and scores, a bigger set for pop-ups and map
    // numbers, and white block capitals the game tints itself.
    writeBitmapFont(pack, "ui/score", {22, {1.0, 0.95, 0.55}, {0.95, 0.65, 0.1}, 2});
    writeBitmapFont(pack, "ui/score2", {34, {1.0, 1.0, 0.7}, {1.0, 0.6, 0.1}, 3});
    writeBitmapFont(pack, "ui/rwfont_58", {58, {1, 1, 1}, {0.85, 0.85, 0.85}, 4});
}

}  // namespace content
