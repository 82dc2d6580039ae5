#include "game/battle/sim/DKgame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/director/director.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "game/battle/map/PanZoomLayer.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/sim/dkStageFiles.h"
#include "game/battle/ui/DKnodeTouch.h"
#include "game/data/DKgamedata.h"
#include "game/data/DKstrParser.h"
#include "game/data/dkDataError.h"
#include "game/data/dkDataFiles.h"
#include "game/data/dkFormat.h"
#include "game/data/sBulletdef.h"
#include "game/data/sItemdef.h"
#include "game/progress/DKplayerdata.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkText.h"

bool gGameOver = false;
bool gDebugDraw = false;

namespace {

constexpr int kUiFolder = 1;
constexpr int kDatFolder = 4;
constexpr int kStageFolder = 5;
constexpr int kTowerFolder = 7;
constexpr int kBulletFolder = 8;

constexpr int kMapZOrder = 3;
constexpr int kUnitLayerZOrder = 6;
constexpr int kOverlayZOrder = 102;
constexpr int kBoomZOrder = 1050;
constexpr int kProjectileWeapon = 10000;
constexpr int kMaxItemSlots = 8;
constexpr float kNoCampHp = 30.0f;
constexpr float kMaxZoom = 1.6f;

std::string inFolder(int folder, const std::string& name)
{
    return std::string(dkResFolder(folder)) + "/" + name;
}

// trunc(-y) as a z-order, without the undefined conversion of a value
// outside the int range (or NaN) that a damaged file can give.
int depthOf(float y)
{
    const double z = std::trunc(-static_cast<double>(y));
    if (!(z == z)) {
        return 0;
    }
    return static_cast<int>(
        std::clamp(z, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// A construction aid: the object's name at the top-right of its picture.
void addLabel(eng::Sprite* picture, const std::string& text)
{
    if (!picture) {
        return;
    }
    const eng::Rect box = picture->getBoundingBox();
    const std::string font = inFolder(kUiFolder, "score.fnt");
    if (eng::BitmapFontLabel* label = dkCreateBMLabel(font, text, {box.getMaxX(), box.getMaxY()},
                                                      {0.5f, 0.5f}, 0.4f, eng::Color3B::White)) {
        picture->addChild(label);
    }
}

}  // namespace

DKgame* DKgame::create(const sReport& owner)
{
    return eng::createAutoreleased(new DKgame, [&](DKgame& g) { return g.init(owner); });
}

DKgame::DKgame() = default;

DKgame::~DKgame() = default;

bool DKgame::init(const sReport& owner)
{
    if (!eng::Node::init()) {
        return false;
    }
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        frames->addSpriteFramesWithFile(inFolder(kTowerFolder, "z_firefx_sheet.plist"));
    }
    lastBonusMs = 0;
    RWmapNode::clearRef();
    RWmapNode* map = RWmapNode::ref();
    if (!map) {
        return false;
    }
    map->resetRouteEditList();
    report = owner;
    panZoom = PanZoomLayer::create();
    if (!panZoom) {
        return false;
    }
    addChild(panZoom);  // its touches start when it enters the scene
    curStage = DKplayerdata::ref().stageId;
    loadStageImage(this);
    stagePicture->addChild(map, kMapZOrder);
    overlay = eng::Node::create();
    stagePicture->addChild(overlay, kOverlayZOrder, 0);
    // TODO: the HUD-effect node, the particle, bullet and debris pools, the
    // unit pool in place of the plain unit layer, the HUD and the wave manager.
    unitPool = eng::Node::create();
    stagePicture->addChild(unitPool, kUnitLayerZOrder);
    nextNodeTag = 0;
    load(curStage);
    // TODO: the stage's music and the battle-start tip.
    return true;
}

void DKgame::onExit()
{
    DKplayerdata& profile = DKplayerdata::ref();
    profile.save();
    eng::Node::onExit();
    DKanimMgr& anim = DKanimMgr::ref();
    for (const std::string& path : picturePaths) {
        anim.removeSpriteFrameAndTexture(path);
    }
    anim.unloadPCunit(profile.getSelectedHeroUnitId());
    anim.removePlistSpriteFrameAndTexture("z_firefx_sheet", dkResFolder(kTowerFolder));
}

bool DKgame::load(int stage)
{
    initStageData();
    if (stage == -1) {
        stage = curStage;
        if (stage == -1) {
            dkDataError("DKgame:load - no CurStage Index");
            return false;
        }
    } else {
        curStage = stage;
    }
    RWmapNode* map = RWmapNode::current();
    const std::string mapName = dkFormat("map%i", stage);
    const std::optional<std::vector<std::uint8_t>> data =
        getFileDataFromZipEncripted(dkDatPath(mapName + ".zip"), mapName + ".txt");
    if (!map || !data || data->empty()) {
        return false;
    }
    sStageMap file;
    dkReadStageMap(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
                   file);
    for (const sStageObject& object : file.objects) {
        addtoRWMAP(object.tag, object.pos, object.scale);
    }
    std::vector<int> tags;
    for (const std::string& line : file.routeLines) {
        int routeNo = 0;
        if (!dkReadRouteLine(line, routeNo, tags)) {
            continue;
        }
        sRouteEdit* route = map->getRoute(routeNo);
        route->nodeTags.insert(route->nodeTags.end(), tags.begin(), tags.end());
    }
    DKstrParser cells;
    for (const std::string& line : file.linkLines) {
        if (!cells.parse(line, ',', true)) {
            continue;
        }
        eng::Node* a = map->getChildByTag(cells.getIntAt(0, 0));
        DKNode* record = DKNode::of(a);
        if (!record) {
            dkDataError("DKgame:load - Invalid link tag");
            continue;
        }
        for (int i = 1; i < cells.getCount(); ++i) {
            if (eng::Node* b = map->getChildByTag(cells.getIntAt(i, 0))) {
                record->link(b, a);
            } else {
                dkDataError("DKgame:load - Invalid link tag");
            }
        }
    }
    for (int i = 0; i < MAX_ROUTES; ++i) {
        map->getRoute(i)->UpdateRoute();
    }
    nextNodeTag = file.maxTag + 1;
    setTouchNodesInGameMode(true, false, false);
    baseCamp = map->getBaseCamp();
    // TODO: activate the base camp as tower 901, and spawn the hero at its
    // hero position into pcUnits[0].
    DKplayerdata& profile = DKplayerdata::ref();
    DKanimMgr& anim = DKanimMgr::ref();
    anim.loadPCunit(profile.getSelectedHeroUnitId());
    DKgamedata& gameData = DKgamedata::ref();
    // The slot list may be shorter than the eight slots a profile can have.
    for (int i = 0; i < kMaxItemSlots; ++i) {
        const sItemdef* item = profile.getItemDefinSlot(i);
        if (!item) {
            break;
        }
        if (item->spawnType != kProjectileWeapon) {
            continue;
        }
        const sBulletdef* bullet = gameData.getBulletDef(item->spawnId);
        if (bullet && bullet->name[0] == '_') {
            anim.getArmature(bullet->name, dkResFolder(kBulletFolder), true);
        }
    }
    // TODO: load the wave data of profile.stageLevel with the zombies met, and
    // take its start gold as the profile's gold.
    if (const sItemdef* camp = profile.getItemDefinSlot(0)) {
        // Camp items keep their hit points in exType; their level (id mod 10)
        // becomes the level cap of tower kind 9 once the wave data exists.
        profile.baseHpMax = static_cast<float>(camp->exType);
    } else {
        dkDataError("DKgame::load - invalid baseCamp id");
        profile.baseHpMax = kNoCampHp;
    }
    profile.baseHp = profile.baseHpMax;
    setDebugDraw(false);
    deco.release();
    readDecorations();
    return true;
}

void DKgame::addtoRWMAP(int tag, eng::Vec2 pos, float scale)
{
    RWmapNode* map = RWmapNode::current();
    if (!map) {
        return;
    }
    if (tag == TAG_AUTO_NODE) {
        tag = nextNodeTag++;
    }
    // TODO: report to the battle's map-object handler once it exists.
    const sReport toOwner;
    const std::string waypoint = inFolder(kUiFolder, "waypoint2.png");
    DKnodeTouch* object = nullptr;
    std::string label;
    switch (tag) {
        case TAG_MOUNT:
            // TODO: an empty tower of kind 0, not in game mode; until towers
            // exist a bare touch node holds the mount point's place.
            object = DKnodeTouch::create(eng::Size{}, toOwner, 0);
            break;
        case TAG_BASECAMP:
            // TODO: the base camp tower of the equipped camp item (8001 for none),
            // not in game mode, labelled "C" on its picture.
            object = DKnodeTouch::create(eng::Size{}, toOwner, 0);
            break;
        case TAG_OBSTACLE:
            object = DKnodeTouch::create(waypoint.c_str(), pos, toOwner, 0);
            label = "B";
            break;
        default:
            object = DKnodeTouch::create(waypoint.c_str(), pos, toOwner, 2);
            label = dkFormat("%i", tag);
            break;
    }
    if (!object) {
        return;
    }
    object->setPosition(pos);
    if (tag == TAG_OBSTACLE) {
        object->setScale(scale);
    }
    object->enableTouch(false);
    object->enableDrag(false);
    if (!label.empty()) {
        addLabel(object->getSprite(), label);
    }
    map->addChild(object, depthOf(pos.y), tag);
}

bool DKgame::loadStageImage(DKgame* game)
{
    if (!game || !game->panZoom) {
        return true;
    }
    const std::string path = inFolder(kStageFolder, dkFormat("map%i.png", game->curStage));
    eng::Sprite* picture = dkCreateSprite(path, {0, 0}, {0, 0});
    if (!picture) {
        // Reported by the sprite creator; an empty picture keeps the tree whole.
        picture = eng::Sprite::create();
        picture->setAnchorPoint({0, 0});
    }
    game->rememberPicture(path);
    DKgamedata::ref().fitStage(picture);
    const eng::Size scaled = picture->getBoundingBox().size;
    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getWinSize() : eng::Size{};
    const float offX = (window.width - scaled.width) * 0.5f;
    const float offY = (window.height - scaled.height) * 0.5f;
    picture->setPosition(offX, offY);
    game->panZoom->addChild(picture);
    game->stagePicture = picture;
    if (RWmapNode* map = RWmapNode::ref()) {
        const eng::Size content = picture->getContentSize();
        map->setCellSize(content.width / MAP_COLS, content.height / MAP_ROWS);
    }
    game->panBounds = {-scaled.width - offX, -scaled.height - offY, scaled.width, scaled.height};
    game->panZoom->SetPanBoundsRect(game->panBounds);
    game->panZoom->SetMaxScale(kMaxZoom);
    return true;
}

void DKgame::initStageData()
{
    gGameOver = false;
    lastAlarmMs = 0;
    DKplayerdata& profile = DKplayerdata::ref();
    profile.baseHp = profile.baseHpMax;
    // TODO: the gold back to the wave data's start gold; restart the HUD and
    // the wave manager; empty the pools.
    profile.initStageStatistic();
    dropDecorations();
    if (overlay) {
        overlay->removeAllChildren();
    }
    // A build menu open in the overlay has just gone; the profile must not
    // call its gold report any more.
    profile.goldReport[1].clear();
    if (panZoom) {
        panZoom->setPosition(eng::Vec2{0, 0});
        panZoom->setScale(1.0f);
    }
    if (RWmapNode* map = RWmapNode::current()) {
        map->reset();
    }
    baseCamp = nullptr;
    pcUnits.fill(nullptr);
}

void DKgame::openRoute()
{
    if (!deco.show()) {
        return;
    }
    DKsndMgr::ref().playEffect(11);
    // TODO: run the explosions on the debris pool once it exists.
    if (unitPool) {
        std::vector<eng::FiniteTimeAction*> booms;
        for (int i = 0; i < 7; ++i) {
            booms.push_back(eng::CallFunc::create(this, &DKgame::openRouteBoomAnim));
            booms.push_back(eng::DelayTime::create(0.15f));
        }
        unitPool->runAction(eng::Sequence::create(booms));
    }
    std::vector<eng::FiniteTimeAction*> shake;
    for (int a = 20; a >= 1; --a) {
        const float dx = static_cast<float>(a) * 4.0f / 25.0f;
        shake.push_back(eng::MoveTo::create(0.05f, {dx, 0}));
        shake.push_back(eng::MoveTo::create(0.05f, {-dx, 0}));
    }
    shake.push_back(eng::MoveTo::create(0.01f, {0, 0}));
    runAction(eng::Sequence::create(shake));
}

void DKgame::openRouteBoomAnim()
{
    DKsndMgr::ref().playEffect(14);
    eng::Sprite* boom = DKanimMgr::ref().bossBoomAnim("boom6", 60.0f);
    if (!boom || !unitPool) {
        return;
    }
    boom->setPosition(boom->getPosition() + explosionPoint);
    unitPool->addChild(boom, kBoomZOrder);
}

void DKgame::setTouchNodesInGameMode(bool gameMode, bool touch, bool drag)
{
    RWmapNode* map = RWmapNode::current();
    if (!map) {
        return;
    }
    for (eng::Node* child : map->getChildren()) {
        auto* object = dynamic_cast<DKnodeTouch*>(child);
        if (!object) {
            continue;
        }
        const int tag = child->getTag();
        // TODO: mount points leave game mode (and the camp and mount points
        // enter it) once towers exist.
        if (!gameMode) {
            object->enableTouch(touch);
            object->enableDrag(drag);
        } else {
            object->enableTouch(tag == TAG_MOUNT || tag == TAG_BASECAMP);
            object->enableDrag(false);
        }
    }
}

void DKgame::setDebugDraw(bool on)
{
    if (stagePicture) {
        if (eng::Node* debug = stagePicture->getChildByTag(kDebugChildTag)) {
            debug->setVisible(on);
        }
    }
    gDebugDraw = on;
    RWmapNode* map = RWmapNode::current();
    if (!map) {
        return;
    }
    for (eng::Node* child : map->getChildren()) {
        // TODO: mount points reset their range display once towers exist.
        if (child->getTag() == TAG_MOUNT) {
            continue;
        }
        const auto* object = dynamic_cast<const DKnodeTouch*>(child);
        if (object && object->getSprite()) {
            object->getSprite()->setVisible(on);
        }
    }
}

void DKgame::readDecorations()
{
    const std::string path = dkResPath(kDatFolder, dkFormat("map%i_spr.zip", curStage));
    for (const sStageDecoLine& line : dkReadStageDecorations(path)) {
        switch (line.kind) {
            case sStageDecoLine::kBlast:
                explosionPoint = line.pos;
                break;
            case sStageDecoLine::kPassage:
                deco.setNodeLinkData(line.tagA, line.tagB);
                break;
            case sStageDecoLine::kPicture: {
                const std::string picturePath = inFolder(kStageFolder, line.picture);
                eng::Sprite* picture = dkCreateSprite(picturePath, line.pos, {0, 0});
                eng::Node* parent = line.z < 0 ? unitPool : stagePicture;
                if (!picture || !parent) {
                    break;
                }
                rememberPicture(picturePath);
                parent->addChild(picture, line.z, kDecoTag);
                if (line.id != -1) {
                    deco.setDeco(picture, false);
                }
                break;
            }
        }
    }
}

void DKgame::dropDecorations()
{
    // The stage picture and the unit layer outlive a restart, so the
    // decorations of the last load go before the next load adds them again.
    deco.release();
    for (eng::Node* parent : {static_cast<eng::Node*>(stagePicture), unitPool}) {
        while (eng::Node* picture = parent ? parent->getChildByTag(kDecoTag) : nullptr) {
            parent->removeChild(picture, true);
        }
    }
}

void DKgame::rememberPicture(const std::string& path)
{
    if (std::find(picturePaths.begin(), picturePaths.end(), path) == picturePaths.end()) {
        picturePaths.push_back(path);
    }
}
