#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/offscreen_picture.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/shell/DKccsUi.h"
#include "game/shell/sReport.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"
#include "tools/content/check/layout_reader.h"
#include "tools/content/check/pack_files.h"

namespace content::check {

namespace {

const eng::Size kScreens[] = {{1366, 768}, {1280, 720}, {1024, 768}, {1920, 1080}};

// Opens `path` the way every window does: the window base loads it, binds it
// and places it for the app's screen.
DKccsUi* openWindow(test::HeadlessApp& app, const std::string& path)
{
    DKccsUi* window = DKccsUi::create(path.c_str(), {}, sReport{});
    if (window) {
        app.scene().addChild(window);
    }
    return window;
}

// The full-screen pictures are fitted to the window's width by their
// windows; do the same so the pictures show what the player sees.
void fitToWidth(DKccsUi& window, const char* pictureName, float windowWidth)
{
    if (eng::Widget* picture = window.getRoot()->findChildByName(pictureName)) {
        const float scale = windowWidth / picture->getContentSize().width;
        picture->setScale(scale, scale);
    }
}

eng::Rect worldRect(const eng::Widget& widget)
{
    const eng::Vec2 a = widget.convertToWorldSpace({0, 0});
    const eng::Vec2 b =
        widget.convertToWorldSpace({widget.getContentSize().width, widget.getContentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool shownOnScreen(const eng::Node& node)
{
    for (const eng::Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

void collectButtons(const eng::Widget& widget, const std::set<std::string>& placedByCode,
                    std::vector<const eng::Widget*>& out)
{
    for (const eng::Node* child : widget.getChildren()) {
        const auto* childWidget = dynamic_cast<const eng::Widget*>(child);
        if (!childWidget || placedByCode.contains(childWidget->getName())) {
            continue;
        }
        if (childWidget->getDescription() == "Button") {
            out.push_back(childWidget);
        }
        collectButtons(*childWidget, placedByCode, out);
    }
}

// Every button a window shows must lie wholly on the screen, on each screen
// shape the game supports, once the window base has centred the layout and
// pinned its edge groups. Widgets that code moves before showing them are
// left out, and the HUD strip is hung from the screen's corner by the HUD.
TEST(ContentPackLayoutScreens, EveryButtonIsOnEverySupportedScreen)
{
    const std::set<std::string> placedByCode = {
        "Panel_profile",   // drops in from above
        "Button_item",     // templates, cloned into the lists
        "Image_listback",  // put beside the slot or the item panel
        "Image_ItemInfo",  // the upgrade panel, put beside its list (the shop's stays)
    };
    for (const eng::Size screen : kScreens) {
        test::HeadlessApp app(screen, packRoot());
        for (const std::string& path : gameLayoutPaths()) {
            if (path == "ui/rw_main_ui_1.json") {
                continue;
            }
            SCOPED_TRACE(path + " on " + std::to_string(static_cast<int>(screen.width)) + "x" +
                         std::to_string(static_cast<int>(screen.height)));
            DKccsUi* window = openWindow(app, path);
            ASSERT_NE(window, nullptr);
            std::set<std::string> skipped = placedByCode;
            if (path == "ui/rw_shop_2.json") {
                skipped.erase("Image_ItemInfo");
            }
            std::vector<const eng::Widget*> buttons;
            collectButtons(*window->getRoot(), skipped, buttons);
            for (const eng::Widget* button : buttons) {
                if (!shownOnScreen(*button)) {
                    continue;
                }
                const eng::Rect r = worldRect(*button);
                EXPECT_TRUE(r.getMinX() >= 0 && r.getMinY() >= 0 && r.getMaxX() <= screen.width &&
                            r.getMaxY() <= screen.height)
                    << "\"" << button->getName() << "\" tag " << button->getTag() << " at ("
                    << r.getMinX() << ", " << r.getMinY() << ") to (" << r.getMaxX() << ", "
                    << r.getMaxY() << ")";
            }
            window->removeFromParent();
        }
    }
}

void collectDrawn(const eng::Widget& widget, std::vector<const eng::Widget*>& out)
{
    for (const eng::Node* child : widget.getChildren()) {
        if (const auto* childWidget = dynamic_cast<const eng::Widget*>(child)) {
            const std::string_view kind = childWidget->getDescription();
            if ((kind == "Button" || kind == "ImageView") &&
                childWidget->getContentSize().width > 0) {
                out.push_back(childWidget);
            }
            collectDrawn(*childWidget, out);
        }
    }
}

// The location buttons go on the town picture under the map menu; on every
// supported screen each must be on screen and clear of the menu's buttons
// and frames, or the player cannot reach that stage.
TEST(ContentPackLayoutScreens, EveryLocationIsClearOfTheMapMenuOnEverySupportedScreen)
{
    // The location button's footprint: 64 wide, standing on the holder's point.
    constexpr float kButtonSize = 64;
    for (const eng::Size screen : kScreens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + "x" +
                     std::to_string(static_cast<int>(screen.height)));
        test::HeadlessApp app(screen, packRoot());
        DKccsUi* map = openWindow(app, "ui/rw_mapback_1.json");
        DKccsUi* menu = openWindow(app, "ui/rw_mapmenu_1.json");
        ASSERT_TRUE(map && menu);
        fitToWidth(*map, "Image_back", screen.width);
        std::vector<const eng::Widget*> menuParts;
        collectDrawn(*menu->getRoot(), menuParts);
        const eng::Widget* back = map->getRoot()->findChildByName("Image_back");
        ASSERT_NE(back, nullptr);
        for (int area = 1; area <= 5; ++area) {
            for (int spot = 1; spot <= 5; ++spot) {
                const int mapId = area * 10 + spot;
                const eng::Widget* holder = back->findChildByTag(mapId);
                ASSERT_NE(holder, nullptr) << mapId;
                const eng::Vec2 foot = holder->convertToWorldSpace(
                    {holder->getAnchorPoint().x * holder->getContentSize().width,
                     holder->getAnchorPoint().y * holder->getContentSize().height});
                const float side = kButtonSize * back->getScaleX();
                const eng::Rect button{foot.x - side / 2, foot.y, side, side};
                EXPECT_TRUE(button.getMinX() >= 0 && button.getMinY() >= 0 &&
                            button.getMaxX() <= screen.width && button.getMaxY() <= screen.height)
                    << "location " << mapId << " is off screen";
                for (const eng::Widget* part : menuParts) {
                    EXPECT_FALSE(button.intersectsRect(worldRect(*part)))
                        << "location " << mapId << " lies under \"" << part->getName() << "\"";
                }
            }
        }
    }
}

std::string picturePath(const std::string& fileName)
{
    // The pack lives in <build>/assets; pictures for people go to <build>/pictures.
    const std::filesystem::path folder =
        std::filesystem::path(packRoot()).parent_path().parent_path() / "pictures";
    std::filesystem::create_directories(folder);
    return (folder / fileName).string();
}

struct Shot {
    const char* fileName;
    eng::Size screen;
    std::vector<std::pair<const char*, const char*>>
        windows;  // layout, picture fitted to the width
};

// Pictures of the first two screens the player meets, for people to look
// at; the test only makes sure something was drawn and written.
TEST(ContentPackLayoutScreens, TitleAndMapMenuPicturesAreWritten)
{
    const Shot shots[] = {
        {"layout_title.png", {1366, 768}, {{"ui/rw_title_1.json", "back"}}},
        {"layout_mapmenu.png",
         {1366, 768},
         {{"ui/rw_mapback_1.json", "Image_back"}, {"ui/rw_mapmenu_1.json", ""}}},
        {"layout_title_1920x1080.png", {1920, 1080}, {{"ui/rw_title_1.json", "back"}}},
        {"layout_mapmenu_1024x768.png",
         {1024, 768},
         {{"ui/rw_mapback_1.json", "Image_back"}, {"ui/rw_mapmenu_1.json", ""}}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.fileName);
        test::HeadlessApp app(shot.screen, packRoot());
        for (const auto& [layout, fitted] : shot.windows) {
            DKccsUi* window = openWindow(app, layout);
            ASSERT_NE(window, nullptr);
            if (*fitted) {
                fitToWidth(*window, fitted, shot.screen.width);
            }
        }
        app.step(0);
        std::unique_ptr<eng::OffscreenPicture> picture =
            test::renderScene(app.director(), eng::Color4B::Black);
        ASSERT_TRUE(picture && picture->isValid());
        std::set<std::uint32_t> colours;
        for (int y = 0; y < picture->getHeight(); y += 16) {
            for (int x = 0; x < picture->getWidth(); x += 16) {
                colours.insert(picture->getPixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 8u);
        EXPECT_TRUE(picture->savePng(picturePath(shot.fileName)));
    }
}

}  // namespace

}  // namespace content::check
