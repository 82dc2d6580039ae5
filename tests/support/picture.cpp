/*
 * Makes the files and pictures that tests draw with, and turns a running scene back into pixels to
 * check. The writers put files in a TempAssetDir, which creates folders on request and removes the
 * whole tree when it is destroyed, so it has to outlive whatever still loads from it. Pixels come
 * from a function of (x, y): makePixels turns it into bytes for textures and PNGs alike, and the
 * sheet and font writers build on writePng.
 */
#include "tests/support/picture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/director/director.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen_picture.h"
#include "engine/textures/png_writer.h"
#include "engine/textures/texture.h"
#include "tests/support/headless_app.h"

namespace test {

TempAssetDir::TempAssetDir()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rotwatch-assets-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string. A
    // constructor cannot return a failure and no test could go on without its folder, so the
    // process ends.
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    m_path = pattern + "/";
}

TempAssetDir::~TempAssetDir()
{
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TempAssetDir::file(const std::string& relative) const
{
    // `relative` must not start with a slash: joining an absolute path would replace m_path.
    const std::filesystem::path full = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(full.parent_path());
    return full.string();
}

void TempAssetDir::writeText(const std::string& relative, const std::string& text) const
{
    std::ofstream out(file(relative), std::ios::binary);
    out << text;
}

std::vector<std::uint8_t> makePixels(int width, int height, const PixelFunction& pixel)
{
    // Rows run from the top, four bytes a pixel: in a picture 10 wide, pixel (1, 2) starts at byte
    // (2 * 10 + 1) * 4 = 84. The casts make the product a size_t, not an int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const eng::Color4B c = pixel(x, y);
            rgba[i++] = c.r;
            rgba[i++] = c.g;
            rgba[i++] = c.b;
            rgba[i++] = c.a;
        }
    }
    return rgba;
}

eng::Texture* makeSolidTexture(int width, int height, eng::Color4B color)
{
    return eng::Texture::createFromPixels(width, height,
                                          makePixels(width, height, [color](int, int) {
                                              return color;
                                          }));
}

bool writePng(const TempAssetDir& dir, const std::string& relative, int width, int height,
              const PixelFunction& pixel)
{
    return eng::writePng(dir.file(relative), width, height, makePixels(width, height, pixel));
}

bool writeSolidPng(const TempAssetDir& dir, const std::string& relative, int width, int height,
                   eng::Color4B color)
{
    return writePng(dir, relative, width, height, [color](int, int) { return color; });
}

void writeSheet(const TempAssetDir& dir, const std::string& base, eng::Size pageSize,
                const std::vector<SheetFixtureFrame>& frames)
{
    const int w = static_cast<int>(pageSize.width);
    const int h = static_cast<int>(pageSize.height);
    writePng(dir, base + ".png", w, h, [&frames](int x, int y) {
        for (const SheetFixtureFrame& f : frames) {
            const eng::Rect& r = f.frame.rect;
            // A rotated frame lies on its side on the page: a 10 x 20 rect covers 20 x 10 pixels
            // there.
            const float fw = f.frame.rotated ? r.size.height : r.size.width;
            const float fh = f.frame.rotated ? r.size.width : r.size.height;
            // Tests the pixel's centre against half-open edges: a frame at x = 2 and 3 wide takes
            // pixels 2, 3 and 4, and one starting at 5 shares none of them. Where frames overlap,
            // the first in the list wins.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            if (px >= r.origin.x && px < r.origin.x + fw && py >= r.origin.y &&
                py < r.origin.y + fh) {
                return f.color;
            }
        }
        return eng::Color4B{0, 0, 0, 0};
    });
    eng::SheetPlist sheet;
    // The page is named without its folder: base "ui/shop" gives "shop.png".
    const auto slash = base.rfind('/');
    sheet.textureFileName = (slash == std::string::npos ? base : base.substr(slash + 1)) + ".png";
    sheet.textureSize = pageSize;
    for (const SheetFixtureFrame& f : frames) {
        sheet.frames.push_back(f.frame);
    }
    dir.writeText(base + ".plist", eng::writeSheetPlist(sheet));
}

eng::BMFont writeBlockFont(const TempAssetDir& dir, const std::string& base, int glyphWidth,
                           int lineHeight)
{
    constexpr int kFirst = 32;
    constexpr int kLast = 126;
    constexpr int kColumns = 16;
    // Rounds up: (126 - 32 + 16) / 16 = 6 rows for 95 characters, with one cell left unused.
    const int rows = (kLast - kFirst + kColumns) / kColumns;
    eng::BMFont font;
    font.face = "Block";
    font.size = lineHeight;
    font.lineHeight = lineHeight;
    font.base = lineHeight - 2;
    font.scaleW = kColumns * glyphWidth;
    font.scaleH = rows * lineHeight;
    const auto slash = base.rfind('/');
    font.pages.push_back((slash == std::string::npos ? base : base.substr(slash + 1)) + ".png");
    for (int id = kFirst; id <= kLast; ++id) {
        // For example 'A' (65) is cell 33: column 1, row 2.
        const int cell = id - kFirst;
        eng::BMFontChar c;
        c.id = static_cast<std::uint32_t>(id);
        c.x = (cell % kColumns) * glyphWidth;
        c.y = (cell / kColumns) * lineHeight;
        // The space has no picture but still advances by a full cell.
        c.width = id == ' ' ? 0 : glyphWidth;
        c.height = id == ' ' ? 0 : lineHeight;
        c.xadvance = glyphWidth;
        font.chars.push_back(c);
    }
    writePng(dir, base + ".png", font.scaleW, font.scaleH, [&](int x, int y) {
        const int cx = x % glyphWidth;
        const int cy = y % lineHeight;
        const bool border = cx == 0 || cy == 0 || cx == glyphWidth - 1 || cy == lineHeight - 1;
        return border ? eng::Color4B{0, 0, 0, 0} : eng::Color4B::White;
    });
    dir.writeText(base + ".fnt", eng::writeBMFont(font));
    return font;
}

std::unique_ptr<eng::OffscreenPicture> renderScene(eng::Director& director,
                                                   eng::Color4B background)
{
    // Window pixels, as the player sees them, whatever the scene's units.
    const eng::Size size = director.getFrameSize();
    auto picture = std::make_unique<eng::OffscreenPicture>(static_cast<int>(size.width),
                                                           static_cast<int>(size.height));
    // The picture is sized in window pixels while the scene has its own units; this gives it the
    // size to map from.
    picture->setSceneSize(director.getWinSize());
    eng::DrawList list;
    director.drawScene(list);
    picture->clear(background);
    picture->draw(list);
    return picture;
}

std::string reviewPicturePath(const std::string& fileName)
{
    // This first parent_path only drops the trailing slash, leaving tests/fixtures.
    const std::filesystem::path root = std::filesystem::path(fixturePath()).parent_path();
    // fixturePath() is <repo>/tests/fixtures/, so the repository is two levels up.
    const std::filesystem::path folder = root.parent_path().parent_path() / "build" / "pictures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return (folder / fileName).string();
}

}  // namespace test
