/*
 * Covers writeLayoutJson and parseLayoutJson for a tree of widgets under one root. Parsing returns
 * a LayoutParseResult holding either a layout or an error text, and the tests check both sides. A
 * full tree is written, parsed and written again; broken texts must produce an error that names
 * the field by its path; and a minimal file shows which values stand in for absent fields.
 */
#include "engine/formats/layout_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LayoutJson, WrittenLayoutsReadBackTheSame)
{
    eng::LayoutFile layout;
    layout.designSize = eng::Size{1024, 768};
    layout.root.type = eng::LayoutWidgetType::Panel;
    layout.root.name = "root";

    eng::LayoutWidgetDesc list;
    list.type = eng::LayoutWidgetType::ScrollView;
    list.name = "ScrollView_list";
    list.size = eng::Size{300, 400};
    list.innerSize = eng::Size{300, 1200};
    list.direction = eng::LayoutScrollDirection::Horizontal;
    list.scrollBar = false;
    list.backgroundColor = eng::Color3B{10, 20, 30};

    eng::LayoutWidgetDesc button;
    button.type = eng::LayoutWidgetType::Button;
    button.name = "Button_item";
    button.tag = 65535;
    button.position = eng::Vec2{12.5f, -4};
    button.anchor = eng::Vec2{0, 1};
    button.image = "ui/btn.png";
    button.nineSlice = true;
    button.capInsets = eng::Rect{4, 4, 8, 8};
    button.text = "Buy \xEC\xBD\x94";
    button.textColor = eng::Color4B{1, 2, 3, 4};
    button.hAlign = eng::LayoutHAlign::Center;
    button.touchEnabled = false;
    // push_back copies the widget, so the button must be complete before it joins the list, and
    // the list before it joins the root. Later changes to either variable would not reach the
    // layout.
    list.children.push_back(button);
    layout.root.children.push_back(list);

    const std::string text = eng::writeLayoutJson(layout);
    const eng::LayoutParseResult parsed = eng::parseLayoutJson(text);
    ASSERT_TRUE(parsed.layout) << parsed.error;
    // Comparing the rewritten text covers whatever the writer emits without listing each field. It
    // can't notice a field the writer leaves out, which is why single values are also checked
    // below.
    EXPECT_EQ(eng::writeLayoutJson(*parsed.layout), text);

    const eng::LayoutWidgetDesc& readList = parsed.layout->root.children.at(0);
    EXPECT_EQ(readList.type, eng::LayoutWidgetType::ScrollView);
    EXPECT_EQ(readList.innerSize, (eng::Size{300, 1200}));
    EXPECT_EQ(readList.direction, eng::LayoutScrollDirection::Horizontal);
    const eng::LayoutWidgetDesc& readButton = readList.children.at(0);
    EXPECT_EQ(readButton.tag, 65535);
    EXPECT_EQ(readButton.anchor, (eng::Vec2{0, 1}));
    EXPECT_EQ(readButton.capInsets, (eng::Rect{4, 4, 8, 8}));
    EXPECT_EQ(readButton.text, "Buy \xEC\xBD\x94");
    EXPECT_EQ(readButton.touchEnabled, false);
    // The button was given no size, and that must survive as unset rather than become a zero size.
    EXPECT_FALSE(readButton.size.has_value());
}

TEST(LayoutJson, BadFilesAreRefusedWithTheFieldNamed)
{
    struct Case {
        std::string text;
        const char* error;
    };
    // The outer object is left open here, so each case that uses it supplies the root value and
    // then one more closing brace.
    const std::string head = R"({"version":1,"designSize":[100,100],"root":)";
    std::string deep = "{\"type\":\"Widget\"}";
    // Starts with one widget and wraps it once per pass, giving kLayoutMaxDepth + 1 nested
    // widgets, one more than allowed. The expected message spells out 64, so it has to change
    // along with the constant.
    for (int i = 0; i < eng::kLayoutMaxDepth; ++i) {
        deep = "{\"children\":[" + deep + "]}";
    }
    // Error paths run from the root with zero-based indexes: in children [{}, {"color":[1,2,300]}]
    // the second child is at fault, hence root.children[1].color. The tag 4294967296 is 2^32,
    // which would silently wrap to 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"version\":1,", "not valid JSON"},
        {"[]", "expected an object at the top"},
        {R"({"version":2,"designSize":[1,1],"root":{}})", "version: expected 1"},
        {R"({"version":1,"designSize":[0,1],"root":{}})", "designSize: out of range"},
        {R"({"version":1,"designSize":[1,1]})", "root: missing"},
        {head + R"({"type":"Dial"}})", "root.type: unknown widget type \"Dial\""},
        {head + R"({"tag":"7"}})", "root.tag: expected an integer"},
        {head + R"({"tag":4294967296}})", "root.tag: out of range"},
        {head + R"({"children":[{},{"color":[1,2,300]}]}})",
         "root.children[1].color: expected integers 0..255"},
        {head + R"({"position":[1]}})", "root.position: expected an array of 2 numbers"},
        {head + R"({"size":[-1,5]}})", "root.size: out of range"},
        {head + R"({"hAlign":"middle"}})", "root.hAlign: unknown value \"middle\""},
        {head + R"({"children":{}}})", "root.children: expected an array"},
        {head + deep + "}", "nested deeper than 64 widgets"},
    };
    for (const Case& c : cases) {
        const eng::LayoutParseResult parsed = eng::parseLayoutJson(c.text);
        EXPECT_FALSE(parsed.layout) << c.text;
        // Looks for a part of the message only, so the parser may add details around it without
        // breaking the test.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos)
            << c.text << " gave: " << parsed.error;
    }
}

TEST(LayoutJson, MissingFieldsTakeTheirDefaults)
{
    const eng::LayoutParseResult parsed =
        eng::parseLayoutJson(R"({"version":1,"designSize":[640,480],"root":{"type":"Panel"}})");
    ASSERT_TRUE(parsed.layout) << parsed.error;
    const eng::LayoutWidgetDesc& root = parsed.layout->root;
    EXPECT_EQ(parsed.layout->designSize, (eng::Size{640, 480}));
    // A widget without a tag gets -1, which keeps it distinct from one tagged 0.
    EXPECT_EQ(root.tag, -1);
    // An absent anchor stays unset, so code using the layout can tell it from an explicit one.
    EXPECT_FALSE(root.anchor);
    EXPECT_FALSE(root.touchEnabled);
    EXPECT_TRUE(root.visible);
    EXPECT_EQ(root.scale, (eng::Vec2{1, 1}));
    EXPECT_TRUE(root.children.empty());
}

}  // namespace
