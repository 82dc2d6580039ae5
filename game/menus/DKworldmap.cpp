/*
 * Draws the town map with a button for each stage cleared or next to play, and keeps the chosen
 * stage in step with the profile. setUpMap is the centre: it rebuilds buttons, marker and cursor
 * from the profile, both at opening and after a save has been reloaded. Each location in the
 * layout is a holder tagged with its map id, and the buttons created in it carry the same id, so a
 * tap leads straight to a stage. A new selection goes through reportMapChange to the preview image
 * and the name beside it.
 */
#include "game/menus/DKworldmap.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/labels/label.h"
#include "engine/platform/platform.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkFormat.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/sClearDatFunc.h"
#include "game/progress/sClearInfo.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkDevMode.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkDesignSize.h"
#include "game/shell/dkImageView.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkText.h"

namespace {

constexpr int TAG_REVEAL_ALL = 39305;
constexpr int kPreviewTag = 39303;
constexpr int kNameLabelTag = 39304;
constexpr int kNextMarkerTag = 39306;

// Indexed by area, the tens of a map id. Entry 0 serves areas outside 1 to 5.
const char* const kAreaKeys[6] = {"WellMart", "WellMart", "Orange St.", "Cemetery",
                                  "Amusement Park", "Hospital"};

// The 1-based place in LOCATION_ORDER, so the first id there gives 1; an id not listed gives 0.
int locationNumber(int mapId)
{
    const int* end = std::end(LOCATION_ORDER);
    const int* at = std::find(std::begin(LOCATION_ORDER), end, mapId);
    return at == end ? 0 : static_cast<int>(at - std::begin(LOCATION_ORDER)) + 1;
}

}  // namespace

DKworldmap::DKworldmap() = default;
DKworldmap::~DKworldmap() = default;

DKworldmap* DKworldmap::create(const char* layoutFile, eng::Vec2 position, const sReport& report)
{
    return eng::createAutoreleased(new DKworldmap, [&](DKworldmap& m) {
        return m.init(layoutFile, position, report);
    });
}

eng::Widget* DKworldmap::getBack() const { return getRoot()->findChildByName("Image_back"); }

eng::Widget* DKworldmap::getMapIcon() const
{
    eng::Widget* back = getBack();
    return back ? back->findChildByName("map_icon") : nullptr;
}

void DKworldmap::onInit()
{
    // The texts' pointers are kept, not copies. getNameOfMapId reads them, so they must be set
    // before setUpMap shows the first name.
    for (int i = 0; i < 6; ++i) {
        areaNames[i] = DKgamedata::ref().getUIText(kAreaKeys[i]);
    }
    eng::Widget* back = getBack();
    fitBack();
    if (eng::Widget* icon = getMapIcon()) {
        // Has to exist before setUpMap runs, because updateMapWaveDataInfo finds it by tag and
        // replaces this first text with the stage's name.
        if (eng::Label* name = eng::Label::createWithTTF("TTF:Shadow", "NanumGothicExtraBold.ttf", 24)) {
            name->setAnchorPoint({0, 0});
            name->setHorizontalAlignment(eng::TextHAlignment::Left);
            name->setTextColor({230, 230, 230, 255});
            name->enableShadow({130, 130, 130, 255}, {2, -2}, 0);
            icon->addChild(name, 42, kNameLabelTag);
        }
    }
    dkHideUnlessDev(getRoot()->findChildByTag(TAG_REVEAL_ALL));
    setUpMap();
    if (back) {
        fadeIn(back);
    }
}

void DKworldmap::fitBack()
{
    eng::Widget* back = getBack();
    const eng::Director* director = eng::Director::get();
    if (!back || !director) {
        return;
    }
    // The town fills the window's width up to the layouts' shape; a wider
    // window shows more of the country round it instead of cutting the
    // town's top and bottom off.
    const eng::Size window = director->getVisibleSize();
    // The smaller of the window's width and the width the design shape has at the window's height.
    // For a 3:2 design, a 1200 by 600 window gives min(1200, 900) = 900.
    DKsetScale(back, std::min(window.width, window.height * kDesignSize.width / kDesignSize.height),
               -1);
}

void DKworldmap::onViewResized(const eng::Size& oldSize, const eng::Size& newSize)
{
    DKccsUi::onViewResized(oldSize, newSize);
    fitBack();
}

// The order matters: the cursor is first put on the stage the profile remembers, and only then
// does the selection move on, so that nextLocationAnim can let the cursor travel from the old
// stage to the new one.
void DKworldmap::setUpMap()
{
    DKplayerdata& profile = DKplayerdata::ref();
    const int next = profile.getNextStageMapId();
    selectedMap = profile.stageId;
    setupLocation(next);

    // A second run would otherwise add another marker. Setting null also tells nextLocationAnim
    // that there is nothing to animate when no new one is made.
    if (nextMarker) {
        nextMarker->removeFromParent();
        nextMarker = nullptr;
    }
    eng::Widget* back = getBack();
    if (next >= 1 && back) {
        nextMarker = DKanimMgr::ref().getAnimSprite("map_loc_icon", "ui", 0.25f);
        if (nextMarker) {
            nextMarker->setAnchorPoint({0.5f, 0});
            back->addChild(nextMarker, 10, kNextMarkerTag);
            // The holder's tag is the map id. The marker stands 5 above it.
            if (eng::Node* holder = back->getChildByTag(next)) {
                nextMarker->setPosition(holder->getPosition() + eng::Vec2{0, 5});
            }
        }
    }
    cursor = back ? back->findChildByName("map_cursor") : nullptr;
    if (back) {
        if (eng::Node* holder = back->getChildByTag(selectedMap)) {
            setCursorPos(holder->getPosition());
        }
    }
    // The selection always moves on to the next location to play.
    if (next >= 0 && next != selectedMap) {
        profile.stageId = next;
        selectedMap = next;
    }
    // Needs the marker and the cursor already in place: both animations start from where they
    // stand now.
    nextLocationAnim();
    reportMapChange();
}

void DKworldmap::setupLocation(int nextMap)
{
    eng::Widget* back = getBack();
    if (back) {
        for (const int id : LOCATION_ORDER) {
            // Emptied first because createLocationBtn leaves a holder with children alone; after a
            // reload the old stars would stay.
            if (eng::Node* holder = back->getChildByTag(id)) {
                holder->removeAllChildren();
            }
        }
    }
    std::vector<sStageClearStat> progress;
    DKplayerdata::ref().getStageProgress(progress);
    // The next stage joins the list with clear data 0. If it is already there, its earlier entry
    // has filled the holder and this one changes nothing.
    if (nextMap >= 0) {
        progress.push_back(sStageClearStat{nextMap, 0});
    }
    for (const sStageClearStat& stat : progress) {
        // The grade packs two digits: 23 means difficulty 2 with 3 stars. The stars are capped at
        // 3, so 25 shows the same badge.
        const int grade = sClearDatFunc(stat.clearData).getMostDifficultyGrade();
        auto* holder = back ? dynamic_cast<eng::Widget*>(back->getChildByTag(stat.mapId)) : nullptr;
        if (!holder) {
            // A stage without a holder in the layout is reported on screen, and the remaining
            // stages still get their buttons.
            eng::showMessageBox(dkFormat("Map location image Not Found tag:%i", stat.mapId), "ERROR");
            continue;
        }
        createLocationBtn(holder, stat.mapId, grade / 10, std::min(grade % 10, 3));
    }
}

void DKworldmap::createLocationBtn(eng::Widget* holder, int mapId, int difficulty, int stars)
{
    // The first button in a holder wins. setupLocation depends on this for a stage listed twice,
    // and unlockAllLocation for keeping the stages already shown.
    if (!holder || holder->getChildrenCount() > 0) {
        return;
    }
    // Image names run from l0 to l3, so the value is held to that range before it goes into the
    // path.
    difficulty = std::clamp(difficulty, 0, 3);
    const eng::Vec2 centre = holder->getAnchorPointInPoints();
    eng::Button* button =
        createUIButton(dkFormat("ui/map_loc_icon_l%i.png", difficulty).c_str(), centre, {0.5f, 0},
                       static_cast<DKccsUi*>(this), &DKccsUi::onBtn, false);
    if (!button) {
        return;
    }
    // Tagged with the map id for onUiControl, which also takes the button's parent, this holder,
    // as the place for the cursor.
    holder->addChild(button, 0, mapId);

    eng::ImageView* badge = nullptr;
    // Stars come before the bonus sign: map 16 shows the bonus badge while it has no stars, and
    // with 2 stars the g2 badge instead. Other stages without stars get no badge.
    if (stars >= 1) {
        badge = dkCreateImageView(dkFormat("ui/map_loc_icon_g%i.png", stars), {0, 0}, {0.5f, 0}, false);
    } else if (mapId % 10 >= 6) {
        badge = dkCreateImageView("ui/map_loc_bonus.png", {0, 0}, {0.5f, 0}, false);
        if (badge) {
            // Each round of jumps ends at {0, 0}, where the badge started, so endless repeating
            // does not make it drift.
            badge->runAction(eng::RepeatForever::create(eng::JumpTo::create(2, {0, 0}, 5, 4)));
        }
    }
    if (badge) {
        badge->setIgnoreAnchorPointForPosition(true);
        button->addChild(badge);
    }

    // Players see the place in the order, not the map id. An id outside LOCATION_ORDER gets two
    // blanks.
    const int number = locationNumber(mapId);
    const std::string text = number > 0 ? dkFormat("%i", number) : std::string("  ");
    if (eng::BitmapFontLabel* label = dkCreateBMLabel(dkResPath(kUiFolder, "score2.fnt"), text,
                                                      centre + eng::Vec2{0, -6}, {0.5f, 0.5f}, 0.7f,
                                                      {255, 255, 255})) {
        holder->addChild(label, 10);
    }
}

void DKworldmap::onUiControl(int /*type*/, int event, eng::Widget* widget)
{
    if (event != 2 || !widget) {
        return;
    }
    const int tag = widget->getTag();
    if (tag == TAG_REVEAL_ALL) {
        DKsndMgr::ref().playEffect(kSndClick);
        unlockAllLocation();
    } else if (tag == TAG_CLOSE) {
        DKsndMgr::ref().playEffect(kSndClick);
    } else if (tag >= 11 && tag <= 69) {
        // Set before reportMapChange, which loads the preview for `selectedMap`. The profile's
        // stageId follows, and setUpMap reads it back as the remembered stage.
        selectedMap = tag;
        reportMapChange();
        DKplayerdata::ref().stageId = tag;
        if (eng::Node* holder = widget->getParent()) {
            setCursorPos(holder->getPosition());
        }
        DKsndMgr::ref().playEffect(kSndMenuPop1);
    }
}

void DKworldmap::onMapmenuReport(eng::Ref* sender)
{
    const auto* node = dynamic_cast<eng::Node*>(sender);
    // Other reports leave the map as it is. After a reload the stages, the next one and the
    // selection may all differ, so everything is rebuilt.
    if (node && node->getTag() == TAG_SAVE_RELOADED) {
        setUpMap();
    }
}

void DKworldmap::setMapiconPos(eng::Vec2 worldPosition)
{
    eng::Widget* back = getBack();
    eng::Widget* icon = getMapIcon();
    if (back && icon) {
        // The icon is placed in the background's coordinates, so the scale from fitBack is taken
        // out of the world position here.
        icon->setPosition(back->convertToNodeSpace(worldPosition));
    }
}

void DKworldmap::reportMapChange() { loadMapIcon(selectedMap); }

void DKworldmap::loadMapIcon(int mapId)
{
    eng::Widget* icon = getMapIcon();
    if (!icon) {
        return;
    }
    const std::string path = dkFormat("%s/icon/map%i_s.png", dkResFolder(kStageFolder), mapId);
    // Found by tag and removed before the new one is added, or previews would pile up. This
    // happens even if the new image cannot be made; the name is updated in either case.
    if (eng::Node* old = icon->getChildByTag(kPreviewTag)) {
        old->removeFromParent();
    }
    if (eng::ImageView* preview = dkCreateImageView(path, {0, 0}, {0, 1}, false)) {
        preview->setScale(1.4f);
        icon->addChild(preview, 30, kPreviewTag);
        preview->setOpacity(0);
        preview->runAction(eng::FadeIn::create(0.15f));
    }
    updateMapWaveDataInfo(mapId);
}

void DKworldmap::updateMapWaveDataInfo(int mapId)
{
    eng::Widget* icon = getMapIcon();
    auto* label = icon ? dynamic_cast<eng::Label*>(icon->getChildByTag(kNameLabelTag)) : nullptr;
    if (!label) {
        return;
    }
    char name[128];
    getNameOfMapId(mapId, name, sizeof name);
    label->setString(name);
}

void DKworldmap::getNameOfMapId(int mapId, char* buffer, std::size_t size)
{
    if (!buffer || size == 0) {
        return;
    }
    // 34 gives area 3 and stage 4, "Cemetery 4". 61 is in area 6, which has no name of its own,
    // and becomes "WellMart 1".
    const int area = mapId / 10;
    // Tags reach area 6; an area without a name shows the first one.
    const char* areaName = area >= 1 && area <= 5 ? areaNames[area] : areaNames[0];
    // Cuts a long name to fit `size` and still ends it with a zero; a null area name prints as
    // nothing.
    std::snprintf(buffer, size, "%s %i", areaName ? areaName : "", mapId % 10);
}

// The same rule as getNameOfMapId, but it looks the text up itself and so works without an open
// map. The cartoon page uses it that way.
std::string DKworldmap::stageName(int mapId)
{
    const int area = mapId / 10;
    const char* key = kAreaKeys[area >= 1 && area <= 5 ? area : 0];
    return dkFormat("%s %i", DKgamedata::ref().getUIText(key), mapId % 10);
}

void DKworldmap::setCursorPos(eng::Vec2 position)
{
    if (!cursor) {
        return;
    }
    cursor->setPosition(position + eng::Vec2{0, 12});
    // Starts from nothing each time, so the cursor appears anew at every stage chosen.
    cursor->setScale(0);
    dkPulseRotate(cursor, 0.7f, 0.6f);
}

void DKworldmap::nextLocationAnim()
{
    if (!nextMarker) {
        return;
    }
    nextMarker->setScale(0);
    // The marker waits 0.3 seconds, grows for 0.5 and then pulses 520 times at half a second each,
    // which is 260 seconds before it rests at normal size.
    nextMarker->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3f),
         eng::ActionEase::create(eng::ActionEase::Curve::In, eng::ScaleTo::create(0.5f, 1.0f), 0.5f),
         eng::Repeat::create(
             eng::Sequence::create({eng::ScaleTo::create(0.25f, 1.05f), eng::ScaleTo::create(0.25f, 1.0f)}),
             520)}));
    if (cursor) {
        // The 0.8 seconds match the marker's wait and growth, so the cursor sets off when the
        // marker is full size. The target is read now, so the marker must already be placed.
        cursor->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.8f), eng::MoveTo::create(1.2f, nextMarker->getPosition())}));
    }
}

// Fills the empty holders with plain buttons of difficulty 0 and no stars. No progress is written,
// so the next setUpMap takes the added ones away again. A missing holder becomes null in the cast,
// and createLocationBtn ignores it.
void DKworldmap::unlockAllLocation()
{
    eng::Widget* back = getBack();
    if (!back) {
        return;
    }
    for (const int id : LOCATION_ORDER) {
        createLocationBtn(dynamic_cast<eng::Widget*>(back->getChildByTag(id)), id, 0, 0);
    }
}

void DKworldmap::fadeIn(eng::Node* widget)
{
    if (!widget) {
        return;
    }
    // Black first, then tinted to white, which shows the image in its own colours: the map
    // brightens rather than turning from transparent to solid.
    widget->setColor({0, 0, 0});
    widget->runAction(eng::TintTo::create(0.7f, 255, 255, 255));
}
