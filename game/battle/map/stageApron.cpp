#include "game/battle/map/stageApron.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/textures/texture.h"

namespace {

// Tags of the copies among the picture's children, far from any the battle uses.
constexpr int kApronTag = 0x5a7000;
constexpr int kApronCount = 8;
// The apron is the stage's ground gone out of focus: a quarter-size copy,
// blurred until the road, the build spots and the camp are soft smudges,
// mostly grey and dark, so it reads as out of bounds and never as more
// stage, while still ground rather than a black band.
constexpr int kShrink = 4;
constexpr int kBlurPasses = 3;          // box blurs in a row approach a bell curve
constexpr int kBlurDivisor = 48;        // the blur's radius: the copy's width over this
constexpr float kKeepColour = 0.3f;     // of the colour kept over its grey
constexpr float kBrightness = 0.42f;
// Without the pixels to blur, the picture itself darkened as far.
constexpr eng::Color3B kFallbackShade{60, 60, 60};

struct Place {
    int column;  // -1 left of the picture, 0 over it, 1 right
    int row;     // -1 below, 0 level, 1 above
};
constexpr Place kPlaces[kApronCount] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                        {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// One box blur of `radius` along rows (`step` 1) or columns (`step` width)
// of a w × h plane, the edges held.
void boxBlur(std::vector<float>& plane, int w, int h, int radius, bool rows)
{
    const int lines = rows ? h : w;
    const int length = rows ? w : h;
    const int stride = rows ? 1 : w;
    std::vector<float> line(static_cast<std::size_t>(length));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float* at = plane.data() + (rows ? static_cast<std::ptrdiff_t>(l) * w : l);
        auto value = [&](int i) { return at[static_cast<std::ptrdiff_t>(std::clamp(i, 0, length - 1)) * stride]; };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            sum += value(i);
        }
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = sum * scale;
            sum += value(i + radius + 1) - value(i - radius);
        }
        for (int i = 0; i < length; ++i) {
            at[static_cast<std::ptrdiff_t>(i) * stride] = line[static_cast<std::size_t>(i)];
        }
    }
}

// The frame's picture, shrunk, blurred, greyed and darkened; nullptr when
// the frame is rotated in its sheet or has no pixels.
eng::Texture* outOfBoundsGround(const eng::SpriteFrame& frame)
{
    const eng::Texture* texture = frame.getTexture();
    if (!texture || frame.isRotated()) {
        return nullptr;
    }
    const eng::Rect r = frame.getRect();
    const int x0 = std::max(0, static_cast<int>(r.origin.x));
    const int y0 = std::max(0, static_cast<int>(r.origin.y));
    const int fw = std::min(static_cast<int>(r.size.width), texture->getPixelsWide() - x0);
    const int fh = std::min(static_cast<int>(r.size.height), texture->getPixelsHigh() - y0);
    const std::span<const std::uint8_t> pixels = texture->getPixels();
    if (fw < kShrink || fh < kShrink || pixels.empty()) {
        return nullptr;
    }
    const int w = fw / kShrink;
    const int h = fh / kShrink;
    const int rowBytes = texture->getPixelsWide() * 4;
    std::vector<float> planes[3];
    for (std::vector<float>& plane : planes) {
        plane.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                const std::size_t row = static_cast<std::size_t>(y0 + y * kShrink + dy) * rowBytes;
                for (int dx = 0; dx < kShrink; ++dx) {
                    const std::size_t at = row + static_cast<std::size_t>(x0 + x * kShrink + dx) * 4;
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += pixels[at + c];
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                planes[c][static_cast<std::size_t>(y) * w + x] = sum[c] / (kShrink * kShrink);
            }
        }
    }
    const int radius = std::max(1, w / kBlurDivisor);
    for (std::vector<float>& plane : planes) {
        for (int pass = 0; pass < kBlurPasses; ++pass) {
            boxBlur(plane, w, h, radius, true);
            boxBlur(plane, w, h, radius, false);
        }
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) {
        const float grey = 0.30f * planes[0][i] + 0.59f * planes[1][i] + 0.11f * planes[2][i];
        for (int c = 0; c < 3; ++c) {
            const float v = (grey + (planes[c][i] - grey) * kKeepColour) * kBrightness;
            out[i * 4 + c] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
        out[i * 4 + 3] = 255;
    }
    return eng::Texture::createFromPixels(w, h, out);
}

}  // namespace

void dkAddStageApron(eng::Sprite* picture)
{
    if (!picture || !picture->getSpriteFrame()) {
        return;
    }
    for (int i = 0; i < kApronCount; ++i) {
        picture->removeChildByTag(kApronTag + i, true);
    }
    const eng::Size size = picture->getContentSize();
    eng::Texture* ground = outOfBoundsGround(*picture->getSpriteFrame());
    for (int i = 0; i < kApronCount; ++i) {
        eng::Sprite* copy = ground ? eng::Sprite::createWithTexture(ground)
                                   : eng::Sprite::createWithSpriteFrame(picture->getSpriteFrame());
        if (!copy) {
            return;
        }
        const eng::Size own = copy->getContentSize();
        const float sx = ground && own.width > 0 ? size.width / own.width : 1.0f;
        const float sy = ground && own.height > 0 ? size.height / own.height : 1.0f;
        const Place p = kPlaces[i];
        // Mirrored about the shared edge: a negative scale flips the copy
        // about its anchor, the lower-left corner.
        copy->setAnchorPoint({0, 0});
        copy->setScaleX(p.column == 0 ? sx : -sx);
        copy->setScaleY(p.row == 0 ? sy : -sy);
        copy->setPosition({p.column > 0 ? 2 * size.width : 0, p.row > 0 ? 2 * size.height : 0});
        if (!ground) {
            copy->setColor(kFallbackShade);
        }
        copy->setVisible(false);
        picture->addChild(copy, -1, kApronTag + i);
    }
}

void dkShowStageApron(eng::Sprite* picture, bool sides, bool ends)
{
    if (!picture) {
        return;
    }
    for (int i = 0; i < kApronCount; ++i) {
        if (eng::Node* copy = picture->getChildByTag(kApronTag + i)) {
            const Place p = kPlaces[i];
            const bool needed = (p.column == 0 || sides) && (p.row == 0 || ends);
            copy->setVisible(needed);
        }
    }
}
