#include "tools/content/sheets/comic_panels.h"

namespace content {

namespace {

constexpr float kGutter = 10;

struct Area {
    float left;
    float bottom;
    float width;
    float height;
};

ComicPanelBox box(const Area& a, ComicShot shot)
{
    return {a.left + a.width / 2, a.bottom + a.height / 2, a.width, a.height, shot};
}

}  // namespace

std::array<ComicPanelBox, kComicPanelsPerPage> comicPageLayout(int page)
{
    // Everything below the header, inside the margin.
    const float left = -kComicPageWidth / 2.0f + kComicPageMargin;
    const float bottom = -kComicPageHeight / 2.0f + kComicPageMargin;
    const float width = kComicPageWidth - 2 * kComicPageMargin;
    const float height = kComicPageHeight - kComicPageHeader - kComicPageMargin;
    const float halfW = (width - kGutter) / 2;
    const float halfH = (height - kGutter) / 2;
    // A tall panel takes a little over a third of the width.
    const float tallW = (width - kGutter) * 0.4f;
    const float restW = width - kGutter - tallW;
    using S = ComicShot;
    switch ((page - 1) % 4) {
        case 0:  // the place across the top, the dead and the fight below
            return {box({left, bottom + halfH + kGutter, width, halfH}, S::Place),
                    box({left, bottom, halfW, halfH}, S::Horde),
                    box({left + halfW + kGutter, bottom, halfW, halfH}, S::Standoff)};
        case 1:  // two above, the fight across the bottom
            return {box({left, bottom + halfH + kGutter, halfW, halfH}, S::Place),
                    box({left + halfW + kGutter, bottom + halfH + kGutter, halfW, halfH}, S::Horde),
                    box({left, bottom, width, halfH}, S::Standoff)};
        case 2:  // the place tall on the left, two stacked on the right
            return {box({left, bottom, tallW, height}, S::Place),
                    box({left + tallW + kGutter, bottom + halfH + kGutter, restW, halfH}, S::Horde),
                    box({left + tallW + kGutter, bottom, restW, halfH}, S::Standoff)};
        default:  // the place top left, the dead looming tall on the right, the fight below
            return {box({left, bottom + halfH + kGutter, restW, halfH}, S::Place),
                    box({left + restW + kGutter, bottom, tallW, height}, S::Horde),
                    box({left, bottom, restW, halfH}, S::Standoff)};
    }
}

}  // namespace content
