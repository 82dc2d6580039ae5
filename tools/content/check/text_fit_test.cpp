#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/labels/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/sReport.h"
#include "tests/support/game_singletons.h"
#include "tests/support/headless_app.h"
#include "tools/content/check/game_session.h"
#include "tools/content/check/layout_reader.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

// Every window shape the game supports, from 800 x 600 to 21:9 and a tall window.
const eng::Size kScreens[] = {{800, 600},   {1024, 768},  {1280, 720}, {1366, 768},
                              {1920, 1080}, {2560, 1080}, {1080, 1920}};
// Anti-aliasing and rounding may spill a pixel past a box.
constexpr float kSlack = 1.5f;

// A renderer is drawn in its widget's space without being its child.
eng::Rect rendererRect(const eng::Node& renderer, const eng::Widget& owner)
{
    const eng::Size size = renderer.getContentSize();
    const eng::Vec2 origin = renderer.getPosition() - renderer.getAnchorPointInPoints();
    const eng::Vec2 a = owner.convertToWorldSpace(origin);
    const eng::Vec2 b = owner.convertToWorldSpace(origin + eng::Vec2{size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool shown(const eng::Node& node)
{
    for (const eng::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool inside(const eng::Rect& inner, const eng::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() - kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// The box a text is drawn in: the nearest enclosing button, picture or
// panel that has a size of its own (holders of edge groups have none).
const eng::Widget* containerOf(const eng::Widget& text, const eng::Widget& root)
{
    for (const eng::Node* n = text.getParent(); n && n != &root; n = n->getParent()) {
        const auto* widget = dynamic_cast<const eng::Widget*>(n);
        if (!widget) {
            continue;
        }
        const eng::Size size = widget->getContentSize();
        if (size.width > 1 && size.height > 1) {
            return widget;
        }
    }
    return nullptr;
}

struct Misfit {
    std::string what;
};

// Captions a window writes over before it is shown (slot states, item names),
// and the game's name, which stays as it is.
bool filledByCode(const std::string& name)
{
    return name == "Button_profile" || name.rfind("Button_profile", 0) == 0 ||
           name == "Label_item_name" || name == "Label_item_dif" ||
           name.rfind("Label_logo", 0) == 0;
}

bool hasLatinWord(const std::string& text)
{
    int run = 0;
    for (const char c : text) {
        run = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? run + 1 : 0;
        if (run >= 2) {
            return true;
        }
    }
    return false;
}

void checkTexts(const eng::Widget& widget, const eng::Widget& root, std::vector<Misfit>& out,
                int& checked, bool korean)
{
    for (const eng::Node* child : widget.getChildren()) {
        const auto* w = dynamic_cast<const eng::Widget*>(child);
        if (!w) {
            continue;
        }
        if (shown(*w)) {
            const eng::Label* drawn = nullptr;
            const eng::Widget* box = nullptr;
            std::string caption;
            if (const auto* text = dynamic_cast<const eng::Text*>(w)) {
                drawn = text->getVirtualRenderer();
                box = containerOf(*w, root);
                caption = text->getString();
            } else if (const auto* button = dynamic_cast<const eng::Button*>(w)) {
                drawn = button->getTitleRenderer();
                box = button;
                caption = button->getTitleText();
            }
            const bool blank = caption.find_first_not_of(" \n") == std::string::npos;
            if (korean && drawn && !blank && !filledByCode(w->getName()) &&
                hasLatinWord(caption)) {
                out.push_back({"\"" + caption + "\" (" + w->getName() + ") is not Korean"});
            }
            if (drawn && box && !blank && drawn->getContentSize().width > 0) {
                ++checked;
                const eng::Rect r = rendererRect(*drawn, *w);
                const eng::Rect b = worldRect(*box);
                if (!inside(r, b)) {
                    out.push_back({"\"" + caption + "\" (" + w->getName() + ") at (" +
                                   std::to_string(r.getMinX()) + ", " +
                                   std::to_string(r.getMinY()) + ") to (" +
                                   std::to_string(r.getMaxX()) + ", " +
                                   std::to_string(r.getMaxY()) + ") leaves \"" + box->getName() +
                                   "\" (" + std::to_string(b.getMinX()) + ", " +
                                   std::to_string(b.getMinY()) + ") to (" +
                                   std::to_string(b.getMaxX()) + ", " +
                                   std::to_string(b.getMaxY()) + ")"});
                }
            }
        }
        checkTexts(*w, root, out, checked, korean);
    }
}

}  // namespace

// Every caption a layout shows, in either language, is drawn wholly inside
// the button, picture or panel it belongs to on every supported screen:
// no word runs off its button or is clipped by its panel. In Korean, no
// caption is left in English words.
TEST(ContentPackTextFit, EveryVisibleCaptionFitsItsBoxInBothLanguages)
{
    for (const eng::Language language : {eng::Language::English, eng::Language::Korean}) {
        for (const eng::Size screen : kScreens) {
            test::resetGameSingletons();
            test::HeadlessApp app(screen, packRoot());
            app.platform().setLanguage(language);
            app.platform().setEchoMessageBoxes(false);
            DKgamedata::ref();  // the captions are read through the UI-text table
            int checked = 0;
            for (const std::string& path : gameLayoutPaths()) {
                SCOPED_TRACE(path + (language == eng::Language::Korean ? " kr " : " en ") +
                             std::to_string(static_cast<int>(screen.width)) + "x" +
                             std::to_string(static_cast<int>(screen.height)));
                DKccsUi* window = DKccsUi::create(path.c_str(), {}, sReport{});
                ASSERT_NE(window, nullptr);
                app.scene().addChild(window);
                std::vector<Misfit> misfits;
                checkTexts(*window->getRoot(), *window->getRoot(), misfits, checked,
                           language == eng::Language::Korean);
                for (const Misfit& m : misfits) {
                    ADD_FAILURE() << m.what;
                }
                window->removeFromParent();
            }
            EXPECT_GT(checked, 50) << "the check saw too few captions to mean anything";
            EXPECT_EQ(app.messageBoxCount(), 0u);
        }
    }
    test::resetGameSingletons();
}

}  // namespace content::check
