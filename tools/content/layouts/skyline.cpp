#include "tools/content/layouts/skyline.h"

#include <cstdint>

#include "tools/content/layouts/ui_art.h"
#include "tools/content/layouts/ui_palette.h"

namespace content {

namespace {

// How far the painted bands reach past the picture; the window base moves a
// design-sized root by up to a few hundred units on the supported screens.
constexpr float kBleed = 900;

// A fixed sequence, so the same skyline comes out of every run.
class Steps {
public:
    int next(int range)
    {
        // Unsigned arithmetic wraps by definition, which keeps the sequence the same on each
        // platform. The upper 16 bits are used because the low bits of such a generator repeat
        // quickly. The result runs from 0 to range - 1, and range must be above zero.
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 16) % static_cast<std::uint32_t>(range));
    }

private:
    std::uint32_t m_state = 20261223u;
};

WidgetDesc band(float bottom, float height, float width, eng::Color3B colour)
{
    return colourPanel("", {-kBleed, bottom}, {width + 2 * kBleed, height}, colour);
}

}  // namespace

WidgetDesc oversizeFill(eng::Size area, eng::Color3B colour)
{
    return colourPanel("", {-kBleed, -kBleed}, {area.width + 2 * kBleed, area.height + 2 * kBleed},
                       colour);
}

std::vector<WidgetDesc> duskSkyline(eng::Size area)
{
    const float street = area.height * 0.21f;
    std::vector<WidgetDesc> parts;
    // Above the gradient the sky keeps the gradient's top colour, so no
    // window shape shows an edge: the tallest (4:3) sees up to about 1.2
    // design heights once the picture is scaled to its width.
    parts.push_back(oversizeFill(area, palette::kSkyTop));
    const float skyTop = area.height * 1.34f;
    const float skyHeight = skyTop - street;
    WidgetDesc sky = frame("", art::kTitleSky, {area.width / 2, street + skyHeight / 2},
                           {area.width + 2 * kBleed, skyHeight});
    // Stretched as a whole, bar a one-texel rim: a smooth gradient at any size.
    const float tw = static_cast<float>(art::kTitleSkyTexels[0]);
    const float th = static_cast<float>(art::kTitleSkyTexels[1]);
    sky.capInsets = eng::Rect{1, 1, tw - 2, th - 2};
    parts.push_back(sky);

    Steps steps;
    for (int i = 0; i < 60; ++i) {
        const float x =
            static_cast<float>(steps.next(static_cast<int>(area.width + 2 * kBleed))) - kBleed;
        const float y = area.height * 0.62f +
                        static_cast<float>(steps.next(static_cast<int>(area.height + kBleed)));
        parts.push_back(colourPanel("", {x, y}, {3, 3}, palette::kBone,
                                    static_cast<std::uint8_t>(90 + steps.next(120))));
    }
    const eng::Color3B kBuilding{14, 16, 22};
    for (float x = -kBleed; x < area.width + kBleed;) {
        const float width = 60.0f + static_cast<float>(steps.next(90));
        const float height = 70.0f + static_cast<float>(steps.next(200));
        parts.push_back(colourPanel("", {x, street}, {width - 6, height}, kBuilding));
        const int windows = steps.next(4);
        for (int i = 0; i < windows; ++i) {
            const float wx =
                x + 10.0f + static_cast<float>(steps.next(static_cast<int>(width) - 30));
            const float wy =
                street + 16.0f + static_cast<float>(steps.next(static_cast<int>(height) - 30));
            parts.push_back(colourPanel("", {wx, wy}, {10, 12}, palette::kGold, 170));
        }
        x += width;
    }

    parts.push_back(colourPanel("", {-kBleed, -kBleed}, {area.width + 2 * kBleed, street + kBleed},
                                {26, 24, 22}));
    parts.push_back(band(street - 34, 22, area.width, palette::kAsphalt));
    for (float x = 20; x < area.width; x += 120) {
        parts.push_back(colourPanel("", {x, street - 25}, {50, 4}, palette::kGold, 150));
    }
    return parts;
}

}  // namespace content
