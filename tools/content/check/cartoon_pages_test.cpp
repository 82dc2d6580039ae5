// The cartoons as a player sees them on every window shape: each page's
// panels fill the page below its top band without overlapping, and the
// SKIP box sits inside the page's border, in that band, over no panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/armature/bone.h"
#include "engine/director/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"
#include "game/menus/DKcartoonShow.h"
#include "game/menus/DKmapmenu.h"
#include "game/shell/DKccsSpr.h"
#include "tests/support/touch_input.h"
#include "tools/content/check/game_session.h"
#include "tools/content/sheets/comic_panels.h"

namespace content::check {

namespace {

// A bone's shown picture, in the scene.
eng::Rect boneRect(const DKccsSpr& cut, const char* name)
{
    const eng::Bone* bone = cut.getBone(name);
    const eng::Node* display = bone ? bone->getDisplayNode() : nullptr;
    if (!display) {
        return {};
    }
    const eng::Size size = display->getContentSize();
    const eng::Rect local =
        bone->getTransformInArmature().apply(eng::Rect{-size.width / 2, -size.height / 2,
                                                       size.width, size.height});
    const eng::Vec2 a = cut.convertToWorldSpace({local.getMinX(), local.getMinY()});
    const eng::Vec2 b = cut.convertToWorldSpace({local.getMaxX(), local.getMaxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float overlapArea(const eng::Rect& a, const eng::Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0;
}

bool contains(const eng::Rect& outer, const eng::Rect& inner, float margin)
{
    return inner.getMinX() >= outer.getMinX() + margin && inner.getMaxX() <= outer.getMaxX() - margin &&
           inner.getMinY() >= outer.getMinY() + margin && inner.getMaxY() <= outer.getMaxY() - margin;
}

class CartoonPages : public GameSession {};

TEST_F(CartoonPages, PanelsFillThePageAndSkipSitsInItsBandOverNoPanel)
{
    for (const eng::Size frame : {eng::Size{1366, 768}, eng::Size{1024, 768},
                                  eng::Size{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(frame.width)) + "x" +
                     std::to_string(static_cast<int>(frame.height)));
        restartIn(frame);
        reachWorldMap();
        tapWidget(shown<DKmapmenu>()->getRoot()->findChildByTag(100));
        app->advance(1.0f);
        DKcartoonShow* viewer = subWindow<DKcartoonShow>();
        ASSERT_NE(viewer, nullptr) << "the first stage starts with its cartoon";
        const eng::Size window = app->director().getVisibleSize();
        // The first cartoon's four pages take turns among all four arrangements.
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            app->advance(5.0f);
            const DKccsSpr* cut = viewer->getCut();
            ASSERT_NE(cut, nullptr);
            const eng::Rect pageRect = boneRect(*cut, "page");
            const float scale = pageRect.size.height / kComicPageHeight;
            ASSERT_GT(scale, 0.1f);
            const eng::Rect skip = worldRect(*viewer->getSkipBox());
            // Inside the page's border (a few units in from its edge).
            EXPECT_TRUE(contains(pageRect, skip, 8 * scale));
            EXPECT_LE(pageRect.getMaxY() - skip.getMinY(), kComicPageHeader * scale);

            std::vector<eng::Rect> panels;
            float covered = 0;
            for (int panel = 1; panel <= kComicPanelsPerPage; ++panel) {
                const eng::Rect r = boneRect(*cut, ("panel" + std::to_string(panel)).c_str());
                ASSERT_GT(r.size.width, 0) << "panel " << panel;
                EXPECT_TRUE(contains(pageRect, r, 0)) << "panel " << panel;
                EXPECT_EQ(overlapArea(r, skip), 0.0f) << "SKIP covers panel " << panel;
                for (const eng::Rect& other : panels) {
                    EXPECT_LT(overlapArea(r, other), 1.0f) << "panel " << panel;
                }
                covered += r.size.width * r.size.height;
                panels.push_back(r);
            }
            // No large empty dark areas: the panels take most of the page
            // below its band.
            const float usable = pageRect.size.width * (pageRect.size.height - kComicPageHeader * scale);
            EXPECT_GT(covered / usable, 0.85f);
            test::tap(1, {window.width * 0.5f, window.height * 0.4f});
            app->advance(0.5f);
        }
    }
}

}  // namespace

}  // namespace content::check
