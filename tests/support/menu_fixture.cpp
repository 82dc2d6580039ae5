/*
 * Gives menu tests a running headless app with a recording owner node in its scene, and helpers
 * that show windows under that owner, operate their widgets and read back texts, sounds and
 * message boxes. startApp() has to come before any helper that uses the app or the owner, and
 * closeApp() ends both. Message boxes are counted from a baseline, so a test sees only those
 * raised since.
 */
#include "tests/support/menu_fixture.h"

#include <fstream>

#include "engine/armature/armature_data_cache.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/formats/armature_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/DKsndMgr.h"
#include "tests/support/game_singletons.h"
#include "tests/support/touch_input.h"

namespace test {

MenuFixture::MenuFixture() { resetGameSingletons(); }

MenuFixture::~MenuFixture() { closeApp(); }

// The destructor closes the app again; that second call finds none and returns.
void MenuFixture::TearDown() { closeApp(); }

void MenuFixture::startApp(const std::string& assetRoot, eng::Size screen)
{
    app = std::make_unique<HeadlessApp>(screen, assetRoot);
    app->platform().setEchoMessageBoxes(false);
    owner = ReportRecorder::create();
    app->scene().addChild(owner);
    m_baseBoxes = app->messageBoxCount();
}

void MenuFixture::closeApp()
{
    if (!app) {
        return;
    }
    // Let go before the app, so it is not left referring to a node of a scene that has ended.
    owner = nullptr;
    app.reset();
    resetGameSingletons();
}

std::string MenuFixture::writeLayoutFile(const std::string& name, const std::string& json) const
{
    // writableDir() ends with '/', so the name can follow directly. The file disappears with the
    // app.
    const std::string path = app->writableDir() + name;
    std::ofstream out(path, std::ios::binary);
    out << json;
    EXPECT_TRUE(out.good()) << path;
    return path;
}

// Caches a minimal shopkeeper: one bone and six movements of 30 frames, each with a single key
// frame. It is written out as JSON and so takes the cache's normal loading path. Call it before
// creating a window that needs the armature.
void MenuFixture::addShopKeeper()
{
    eng::ArmatureDescription d;
    eng::ArmatureBoneDescription body;
    body.name = "body";
    d.bones.push_back(body);
    for (const char* name : {"idle1", "idle2", "idle3", "change", "buy1", "show1"}) {
        eng::ArmatureMovementDescription m;
        m.name = name;
        m.frames = 30;
        m.timelines = {{"body", {eng::ArmatureKeyFrame{}}}};
        d.movements.push_back(m);
    }
    EXPECT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory("ui/ui_jimmy.ExportJson",
                                                                    eng::writeArmatureJson(d)));
}

void MenuFixture::showUnderOwner(eng::Node* window, int zOrder, float settle)
{
    ASSERT_NE(window, nullptr);
    owner->addChild(window, zOrder);
    // A settle time runs whole frames, so opening actions can progress; 0 runs one frame in which
    // no time passes.
    if (settle > 0) {
        app->advance(settle);
    } else {
        app->step(0);
    }
}

// Calls the window's handler directly, so unlike tapOn() it does not depend on where the widget
// lies or what covers it.
void MenuFixture::press(DKccsUi* window, eng::Widget* widget)
{
    window->onUiControl(UICTRL_BUTTON, 2, widget);
}

void MenuFixture::release(DKccsUi* window, eng::Widget* widget) { window->onBtn(widget, 2); }

eng::Vec2 MenuFixture::centreOf(const eng::Widget* widget)
{
    const eng::Size size = widget->getContentSize();
    // The middle in the widget's own space, (100, 40) for a size of 200 x 80, turned into world
    // coordinates for the touch.
    return widget->convertToWorldSpace(eng::Vec2{size.width * 0.5f, size.height * 0.5f});
}

void MenuFixture::tapOn(const eng::Widget* widget, float settle)
{
    ASSERT_NE(widget, nullptr);
    tap(1, centreOf(widget));
    if (settle > 0) {
        app->advance(settle);
    } else {
        app->step(0);
    }
}

std::string MenuFixture::textOf(const eng::Widget* from, const char* name)
{
    auto* text = from ? dynamic_cast<eng::Text*>(from->findChildByName(name)) : nullptr;
    return text ? text->getString() : "<none>";
}

// Accepts any widget of that name, not only a text; a null start or an unknown name gives false.
bool MenuFixture::shownText(const eng::Widget* from, const char* name)
{
    eng::Widget* widget = from ? from->findChildByName(name) : nullptr;
    return widget && widget->isVisible();
}

// Searches depth first in child order, starting with the node itself, which must not be null.
// Empty texts are passed over, so an empty result means that no text had content.
std::string MenuFixture::firstTextIn(const eng::Node* node)
{
    if (const auto* text = dynamic_cast<const eng::Text*>(node)) {
        return text->getString();
    }
    for (const eng::Node* child : node->getChildren()) {
        if (std::string found = firstTextIn(child); !found.empty()) {
            return found;
        }
    }
    return {};
}

eng::Node* MenuFixture::taggedNode(int tag)
{
    eng::Node* node = eng::Node::create();
    node->setTag(tag);
    return node;
}

std::vector<std::string> MenuFixture::effects() const
{
    return audio.pathsOf(eng::headless::HeadlessAudio::Op::PlayEffect);
}

std::string MenuFixture::lastEffect() const
{
    const std::vector<std::string> played = effects();
    return played.empty() ? std::string() : played.back();
}

std::string MenuFixture::effectPath(int index) { return DKsndMgr::ref().getEffectPath(index); }

// The subtraction is unsigned, so the platform's list must not be cleared after the baseline was
// taken without calling ignoreBoxesSoFar() again.
std::size_t MenuFixture::boxes() const { return app->messageBoxCount() - m_baseBoxes; }

void MenuFixture::ignoreBoxesSoFar() { m_baseBoxes = app->messageBoxCount(); }

}  // namespace test
