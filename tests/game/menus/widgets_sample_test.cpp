/*
 * Draws a small screen of real widgets into a picture and checks a few of its pixels. plate()
 * describes the button artwork as a function from pixel to colour, text() and button() fill in
 * widget descriptions, and sampleLayout() joins them into the layout the window is loaded from.
 * The artwork and the layout are written before the app starts, and the scene runs for half a
 * second before it is drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/formats/layout_json.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/shell/DKccsUi.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

// A rounded plate with a dark rim: its corners must stay crisp when the
// nine-slice stretches it.
test::PixelFunction plate(eng::Color4B fill, int w, int h)
{
    // The values are captured by copy because the function is called after plate() has returned.
    return [fill, w, h](int x, int y) {
        const int r = 10;
        // The pixel is clamped to the rectangle between the centres of the corner circles, so the
        // distance counts from a corner's centre in the corners and straight inwards at the edges.
        // Pixel (0, 0) of the 40 by 44 plate is measured from (10, 10): 100 + 100 = 200 is over
        // 100, so it is transparent. Pixel (0, 20) gives exactly 100 and is kept.
        const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
        const int cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
        const int dx = x - cx;
        const int dy = y - cy;
        const int d2 = dx * dx + dy * dy;
        if (d2 > r * r) {
            return eng::Color4B{0, 0, 0, 0};
        }
        // The rim is three pixels wide in the corners as well as along the edges: x 2 is 8 from
        // the centre line at x 10 and dark, x 3 is 7 away and filled.
        if (d2 > (r - 3) * (r - 3) || x < 3 || y < 3 || x >= w - 3 || y >= h - 3) {
            return eng::Color4B{40, 25, 15, 255};
        }
        return fill;
    };
}

eng::LayoutWidgetDesc text(const char* name, const char* value, eng::Vec2 position, float size)
{
    eng::LayoutWidgetDesc t;
    t.type = eng::LayoutWidgetType::Text;
    t.name = name;
    t.text = value;
    t.font = "NanumGothicExtraBold.ttf";
    t.fontSize = size;
    t.position = position;
    return t;
}

eng::LayoutWidgetDesc button(const char* name, int tag, const char* title, eng::Vec2 position,
                             eng::Size size)
{
    eng::LayoutWidgetDesc b;
    b.type = eng::LayoutWidgetType::Button;
    b.name = name;
    b.tag = tag;
    b.image = "ui/button_scale9.png";
    b.nineSlice = true;
    // The insets begin 12 pixels in, beyond the corner radius of 10 in plate(), so stretching
    // leaves the rounded corners alone.
    b.capInsets = {12, 12, 16, 16};
    b.size = size;
    b.position = position;
    b.text = title;
    b.font = "NanumGothicExtraBold.ttf";
    b.fontSize = 26;
    b.textColor = eng::Color4B{255, 240, 200, 255};
    return b;
}

std::string sampleLayout()
{
    eng::LayoutFile file;
    file.designSize = {800, 480};
    eng::LayoutWidgetDesc& root = file.root;
    root.type = eng::LayoutWidgetType::Panel;
    root.backgroundColor = eng::Color3B{35, 45, 40};

    root.children.push_back(text("Label_title", "좀비 방어선 / Rotwatch", {400, 440}, 34));
    root.children.push_back(
        button("Button_start", 1007, "출발 START", {200, 80}, eng::Size{260, 76}));

    eng::LayoutWidgetDesc list;
    list.type = eng::LayoutWidgetType::ScrollView;
    list.name = "ScrollView_list";
    list.position = {470, 40};
    list.size = eng::Size{300, 340};
    // The content is 180 taller than the view, so part of it has to be clipped. With the content's
    // top at the view's top, y 380 on the screen, its bottom lies at 380 - 520 = -140. The fourth
    // button, centred on 170, is then centred on 30, below the view's bottom edge at 40.
    list.innerSize = eng::Size{300, 520};
    list.clipping = true;
    list.backgroundColor = eng::Color3B{20, 25, 22};
    const char* items[] = {"기관총 탑 Gun", "화염병 탑 Molotov", "지뢰 Mine", "막사 Barracks",
                           "영웅 Hero"};
    for (int i = 0; i < 5; ++i) {
        list.children.push_back(button("Button_item", 1001 + i, items[i],
                                       {150, 470.0f - 100.0f * static_cast<float>(i)},
                                       eng::Size{280, 88}));
    }
    root.children.push_back(list);
    return eng::writeLayoutJson(file);
}

}  // namespace

TEST(WidgetsSample, ALayoutWithANineSliceButtonKoreanTextAScrollViewAndAPop)
{
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writePng(assets, "ui/button_scale9.png", 40, 44,
                               plate(eng::Color4B{150, 60, 40, 255}, 40, 44)));
    ASSERT_TRUE(test::writePng(assets, "ui/button64_scale9.png", 40, 44,
                               plate(eng::Color4B{250, 245, 225, 255}, 40, 44)));
    assets.writeText("ui/sample.json", sampleLayout());
    test::HeadlessApp app({800, 480}, assets.path());

    DKccsUi* window = DKccsUi::create("ui/sample.json", eng::Vec2{}, sReport{});
    ASSERT_NE(window, nullptr);
    app.scene().addChild(window);
    auto* pop = DKmsgPop::create("탭하면 닫혀요 (tap to close)", eng::Vec2{220, 230}, sReport{}, 0,
                                 eng::Color4B{0, 0, 0, 0}, 24, 0, false);
    ASSERT_NE(pop, nullptr);
    app.scene().addChild(pop, 10);
    pop->startAnim();
    app.advance(0.5f);
    // A picture that cannot be found is reported in a message box, so none means the widgets got
    // what they asked for.
    EXPECT_EQ(app.messageBoxCount(), 0u);

    auto* list = dynamic_cast<eng::ScrollView*>(window->getRoot()->findChildByName("ScrollView_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isClippingEnabled());

    auto picture = test::renderScene(app.director(), eng::Color4B::Black);
    const std::string path = app.writableDir() + "widgets_sample.png";
    ASSERT_TRUE(picture->savePng(path));
    // With an error code the copy does not throw, and the code is not checked: the copy has no say
    // in whether the test passes.
    std::error_code ec;
    std::filesystem::copy_file(path, test::reviewPicturePath("widgets_sample.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);

    // The nine-slice keeps its dark rim at the stretched button's left edge
    // (x 70..330, y 42..118 from the bottom) and fills its middle.
    const eng::Color4B rim = test::unpack(picture->getPixel(71, 480 - 80));
    // Rows of the picture count from the top and layout positions from the bottom, hence 480 - y.
    // The rim's red is 40 and the fill's is 150, so the limits of 80 and 120 leave room for
    // blending.
    EXPECT_LT(rim.r, 80);
    const eng::Color4B middle = test::unpack(picture->getPixel(100, 480 - 60));
    EXPECT_GT(middle.r, 120);
    // The list clips: the fourth item reaches below the view's bottom (y 40),
    // but only the window's own background shows there.
    EXPECT_EQ(picture->getPixel(620, 480 - 30), 0x232D28FFu);
}
