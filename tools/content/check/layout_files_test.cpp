#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_utils.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget.h"
#include "tools/content/check/layout_reader.h"
#include "tools/content/check/pack_files.h"
#include "tools/content/texts/ui_texts.h"

namespace content::check {

namespace {

// Pictures the layouts name that the UI pictures module does not write yet.
// Only these may be missing; every other name must be in the pack.
const std::set<std::string>& waitingForArt()
{
    static const std::set<std::string> names = {};
    return names;
}

// Item-button captions carry one shared tag, looked up inside each button.
constexpr int kCaptionTextTag = 69000;

using ContentPackLayouts = PackTest;

TEST_F(ContentPackLayouts, EveryLayoutParsesAndLoadsWithoutAMessageBox)
{
    for (const std::string& path : gameLayoutPaths()) {
        SCOPED_TRACE(path);
        std::string error;
        const auto layout = readPackLayout(app.files(), path, &error);
        ASSERT_TRUE(layout) << error;
        const std::size_t boxes = app.messageBoxCount();
        eng::Widget* root = eng::LayoutLoader::createFromFile(path);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(app.messageBoxCount(), boxes);
        EXPECT_EQ(root->getContentSize().width, layout->designSize.width);
        EXPECT_EQ(root->getContentSize().height, layout->designSize.height);
        EXPECT_FALSE(root->getChildren().empty());
    }
}

// Lookups are recursive and take the first hit, so a repeated name or tag
// would hand the game the wrong widget.
TEST_F(ContentPackLayouts, NamesAndTagsAreUniqueOutsideItemTemplates)
{
    for (const std::string& path : gameLayoutPaths()) {
        SCOPED_TRACE(path);
        const auto layout = readPackLayout(app.files(), path);
        ASSERT_TRUE(layout);
        std::map<std::string, int> names;
        std::map<int, int> tags;
        forEachWidget(layout->root, [&](const eng::LayoutWidgetDesc& widget, bool insideTemplate) {
            if (insideTemplate) {
                return;
            }
            if (!widget.name.empty()) {
                ++names[widget.name];
            }
            if (widget.tag >= 0 && widget.tag != kCaptionTextTag) {
                ++tags[widget.tag];
            }
        });
        for (const auto& [name, count] : names) {
            EXPECT_EQ(count, 1) << "name " << name;
        }
        for (const auto& [tag, count] : tags) {
            EXPECT_EQ(count, 1) << "tag " << tag;
        }
    }
}

TEST_F(ContentPackLayouts, EveryPictureAndFontALayoutNamesIsInThePack)
{
    std::map<std::string, std::set<std::string>> missing;  // file -> layouts naming it
    for (const std::string& path : gameLayoutPaths()) {
        const auto layout = readPackLayout(app.files(), path);
        ASSERT_TRUE(layout) << path;
        forEachWidget(layout->root, [&](const eng::LayoutWidgetDesc& widget, bool) {
            for (const std::string* file : {&widget.image, &widget.progressImage, &widget.ballImage,
                                            &widget.checkImage, &widget.font}) {
                if (!file->empty() && !waitingForArt().contains(*file) &&
                    !app.files().isFileExist(*file)) {
                    missing[*file].insert(path);
                }
            }
        });
    }
    for (const auto& [file, layouts] : missing) {
        ADD_FAILURE() << file << " is missing (named by " << *layouts.begin()
                      << (layouts.size() > 1 ? " and others" : "") << ")";
    }
}

// These captions are translated in place: the game looks their layout text
// up as a UI-text key, so the text must be a key the text tables carry.
TEST_F(ContentPackLayouts, CaptionsTranslatedInPlaceAreUiTextKeys)
{
    struct Caption {
        const char* layout;
        const char* name;
    };
    const Caption captions[] = {
        {"ui/rw_upgrade_tower_1.json", "Label_title"},
        {"ui/rw_upgrade_tower_1.json", "Label_gun"},
        {"ui/rw_upgrade_tower_1.json", "Label_molotov"},
        {"ui/rw_upgrade_tower_1.json", "Label_mine"},
        {"ui/rw_upgrade_tower_1.json", "Label_barracks"},
        {"ui/rw_upgrade_tower_1.json", "Label_basecamp"},
    };
    std::set<std::string> keys;
    for (const UiText& text : fixedUiTexts()) {
        keys.insert(text.key);
    }
    for (const Caption& caption : captions) {
        SCOPED_TRACE(std::string(caption.layout) + " " + caption.name);
        const auto layout = readPackLayout(app.files(), caption.layout);
        ASSERT_TRUE(layout);
        std::string text;
        bool found = false;
        forEachWidget(layout->root, [&](const eng::LayoutWidgetDesc& widget, bool) {
            if (widget.name == caption.name) {
                text = widget.text;
                found = true;
            }
        });
        ASSERT_TRUE(found);
        EXPECT_TRUE(keys.contains(text)) << "\"" << text << "\" is not a UI-text key";
    }
}

}  // namespace

}  // namespace content::check
