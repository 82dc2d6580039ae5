/*
 * Loads layouts from JSON files written to the app's writable directory and inspects the widget
 * tree that comes back. One test walks a good layout and checks that names, tags, sizes and
 * nesting arrive in the widgets. The other feeds three bad inputs and checks the fallback: an
 * empty root as large as the window, and one message box naming the problem and the file.
 */
#include "engine/ui/layout_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/backends/headless/headless_platform.h"
#include "engine/formats/layout_json.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/headless_app.h"

namespace {

// The root has no size of its own, so designSize supplies it. Button_item is nested in the scroll
// view to test lookup below the first level, and the slider has no name, so it can be found only
// by its tag.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [1024, 768],
  "root": {
    "type": "Panel",
    "children": [
      {"type": "Panel", "name": "group_left", "position": [0, 700]},
      {"type": "Button", "name": "Button_close", "tag": 65535, "position": [990, 740],
       "size": [40, 40], "text": "X", "fontSize": 24},
      {"type": "ScrollView", "name": "ScrollView_list", "size": [300, 400], "innerSize": [300, 900],
       "children": [{"type": "Button", "name": "Button_item", "tag": 1001, "size": [280, 80]}]},
      {"type": "Text", "name": "Label_title", "text": "SELECT UPGRADE", "visible": false},
      {"type": "Slider", "tag": 8, "percent": 30, "size": [200, 20]}
    ]
  }
})";

std::string writeFile(const test::HeadlessApp& app, const std::string& name,
                      const std::string& text)
{
    const std::string path = app.writableDir() + name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path) << text;
    return path;
}

TEST(LayoutLoader, BuildsTheTreeWithTheDesignSizeAsTheRootSize)
{
    test::HeadlessApp app;
    eng::Widget* root = eng::LayoutLoader::createFromFile(writeFile(app, "menu.json", kLayout));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(root->getAnchorPoint(), (eng::Vec2{}));
    // Counts direct children only; Button_item belongs to the scroll view.
    EXPECT_EQ(root->getChildrenCount(), 5u);
    EXPECT_EQ(app.messageBoxCount(), 0u);

    // The cast gives null for a wrong type as well as for a missing widget, so the assertion below
    // covers both.
    auto* close = dynamic_cast<eng::Button*>(root->findChildByTag(65535));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getName(), "Button_close");
    EXPECT_EQ(close->getContentSize(), (eng::Size{40, 40}));
    // The layout says nothing about touch; a button is touchable by default.
    EXPECT_TRUE(close->isTouchEnabled());
    EXPECT_EQ(close->getTitleText(), "X");

    auto* list = dynamic_cast<eng::ScrollView*>(root->getChildByName("ScrollView_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), (eng::Size{300, 900}));
    // The search goes down through the tree and finds the item inside the scroll view's inner
    // container, which is its real parent.
    eng::Widget* item = root->findChildByName("Button_item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), list->getInnerContainer());

    eng::Widget* title = root->findChildByName("Label_title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(static_cast<eng::Text*>(title)->getString(), "SELECT UPGRADE");
    auto* slider = dynamic_cast<eng::Slider*>(root->findChildByTag(8));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 30);
}

TEST(LayoutLoader, MissingOrBrokenFileGivesAnEmptyWindowSizedRootAndOneMessage)
{
    struct Case {
        const char* file;
        const char* content;  // nullptr: the file is not written
        const char* message;
    };
    // The cases fail at different stages: there is no file, the JSON stops in the middle, and the
    // JSON is well formed but names a root type that the loader rejects.
    const Case cases[] = {
        {"absent.json", nullptr, "Layout file not found: "},
        {"broken.json", "{\"version\":1,", "Layout file unreadable: "},
        {"wrong.json", R"({"version":1,"designSize":[10,10],"root":{"type":"Gauge"}})",
         "root.type"},
    };
    for (const Case& c : cases) {
        // A new app for each case starts the message count at zero. The window is 1336 wide, so
        // the fallback size cannot be mistaken for the 1024 × 768 of the good layout or the 10 ×
        // 10 of the wrong one.
        test::HeadlessApp app({1336, 768});
        app.platform().setEchoMessageBoxes(false);
        const std::string path =
            c.content ? writeFile(app, c.file, c.content) : app.writableDir() + c.file;
        eng::Widget* root = eng::LayoutLoader::createFromFile(path);
        // Even on failure the caller gets a root, so it needs no null check.
        ASSERT_NE(root, nullptr) << c.file;
        EXPECT_EQ(root->getContentSize(), (eng::Size{1336, 768})) << c.file;
        EXPECT_EQ(root->getChildrenCount(), 0u) << c.file;
        ASSERT_EQ(app.messageBoxCount(), 1u) << c.file;
        const auto& box = app.platform().getMessageBoxes().front();
        // Only parts of the text are compared, because the full path differs with the writable
        // directory.
        EXPECT_NE(box.text.find(c.message), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.file), std::string::npos) << box.text;
        EXPECT_EQ(box.title, "ERROR");
    }
}

}  // namespace
