#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/formats/bmfont.h"
#include "engine/formats/sheet_plist.h"
#include "engine/math/color.h"
#include "engine/math/size.h"

namespace eng {
class Director;
class OffscreenPicture;
class Texture;
}  // namespace eng

namespace test {

/// A fresh temporary folder for generated pictures, sheets and fonts, to be
/// used as a test's asset root. Removed with the object.
class TempAssetDir {
public:
    TempAssetDir();
    ~TempAssetDir();
    TempAssetDir(const TempAssetDir&) = delete;
    TempAssetDir& operator=(const TempAssetDir&) = delete;

    /// Ends with '/'.
    const std::string& path() const { return m_path; }
    /// Absolute path of a file inside; its folders are created.
    std::string file(const std::string& relative) const;
    void writeText(const std::string& relative, const std::string& text) const;

private:
    std::string m_path;
};

using PixelFunction = std::function<eng::Color4B(int x, int y)>;

/// RGBA bytes of a picture whose pixel (x, y) from the top-left is `pixel(x, y)`.
std::vector<std::uint8_t> makePixels(int width, int height, const PixelFunction& pixel);
/// An autoreleased texture of one colour.
eng::Texture* makeSolidTexture(int width, int height, eng::Color4B color);
/// Writes a PNG into the folder; false when it cannot be written.
bool writePng(const TempAssetDir& dir, const std::string& relative, int width, int height,
              const PixelFunction& pixel);
bool writeSolidPng(const TempAssetDir& dir, const std::string& relative, int width, int height,
                   eng::Color4B color);

/// Writes "<base>.plist" and its page "<base>.png" (the page named in the
/// sheet without a folder). Each frame's rectangle is filled with its colour
/// on a transparent page of `pageSize`.
struct SheetFixtureFrame {
    eng::SheetPlistFrame frame;
    eng::Color4B color;
};
void writeSheet(const TempAssetDir& dir, const std::string& base, eng::Size pageSize,
                const std::vector<SheetFixtureFrame>& frames);

/// A monospaced bitmap font "<base>.fnt" with page "<base>.png": printable
/// ASCII (32..126), each glyph a `glyphWidth` × `lineHeight` cell filled
/// white except a one-pixel transparent border; advance = glyph width.
eng::BMFont writeBlockFont(const TempAssetDir& dir, const std::string& base, int glyphWidth,
                           int lineHeight);

/// The running scene drawn into a picture of the window's size over `background`.
std::unique_ptr<eng::OffscreenPicture> renderScene(eng::Director& director,
                                                   eng::Color4B background);

/// Unpacks OffscreenPicture/Texture pixel values.
inline eng::Color4B unpack(std::uint32_t rgba)
{
    return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

/// Where pictures for people to look at go: build/pictures/ in the repository.
std::string reviewPicturePath(const std::string& fileName);

}  // namespace test
