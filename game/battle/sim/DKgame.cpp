/*
 * Runs one battle: it builds the scene tree, loads the stage, passes events between the units,
 * towers, waves and windows, and ends in a result or a return to the owner. init() creates the
 * long-lived layers and pools once, and load() fills them from the stage files, also at a restart,
 * after initStageData() has emptied them. Units, towers, the wave manager and the windows report
 * back through sReport callbacks that read a state or a tag from the sender. Windows hang on this
 * node while the playing field hangs on stagePicture, so pauseGame() can stop the field and leave
 * the windows working. A stage that cannot be played sets unplayable, and onEnter() then schedules
 * the way out.
 */
#include "game/battle/sim/DKgame.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/autorelease_pool.h"
#include "engine/director/director.h"
#include "engine/keys/key_dispatcher.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/platform/random48.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "game/battle/map/PanZoomLayer.h"
#include "game/battle/map/RWmapDefs.h"
#include "game/battle/map/RWmapNode.h"
#include "game/battle/map/stageApron.h"
#include "game/battle/sim/DKnodeBullet.h"
#include "game/battle/sim/DKnodeDebris.h"
#include "game/battle/sim/DKnodeParticle.h"
#include "game/battle/sim/DKnodeUnit.h"
#include "game/battle/sim/DKspWeaponMgr.h"
#include "game/battle/sim/DKtower.h"
#include "game/battle/sim/DKtowerCamp.h"
#include "game/battle/sim/DKunitCcs.h"
#include "game/battle/sim/DKunitNpc.h"
#include "game/battle/sim/DKwaveGen.h"
#include "game/battle/sim/DKwaveMgr.h"
#include "game/battle/sim/dkStageFiles.h"
#include "game/battle/sim/sBulletBuf.h"
#include "game/battle/ui/DKbtnSpawn.h"
#include "game/battle/ui/DKmsgPop.h"
#include "game/battle/ui/DKnodeTouch.h"
#include "game/battle/ui/DKnodeUi.h"
#include "game/battle/ui/DKpause.h"
#include "game/battle/ui/DKresult.h"
#include "game/battle/ui/DKtipWindow.h"
#include "game/battle/ui/DKtutorialShow.h"
#include "game/battle/ui/DKuiMain.h"
#include "game/battle/ui/DKunitInfo.h"
#include "game/data/DKgamedata.h"
#include "game/data/DKstrParser.h"
#include "game/data/dkDataError.h"
#include "game/data/dkDataFiles.h"
#include "game/data/dkFormat.h"
#include "game/data/sBulletdef.h"
#include "game/data/sItemdef.h"
#include "game/data/zStageWave.h"
#include "game/progress/DKplayerdata.h"
#include "game/progress/sClearInfo.h"
#include "game/shell/DKanimMgr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/DKtags.h"
#include "game/shell/dkActions.h"
#include "game/shell/dkDesignSize.h"
#include "game/shell/dkGameSpeed.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSndEffect.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkText.h"
#include "game/shell/dkTime.h"
#include "game/shell/dkZOrder.h"

// Set by showResult() and cleared by initStageData(). While it is set, onKey() takes no keys and a
// second result is refused.
bool gGameOver = false;
bool gDebugDraw = false;

namespace {

// Plain pointers that own nothing. The destructor clears them only while they still point at its
// own battle, so an old battle destroyed late does not unregister a newer one.
DKgame* s_current = nullptr;
eng::Node* s_overlay = nullptr;

}  // namespace

namespace {


// These orders count only among siblings. Debris, map, units, particles, pop-ups and overlay are
// children of the stage picture; the HUD is a child of the battle node and lies over the whole
// picture.
constexpr int kMapZOrder = 3;
constexpr int kUnitLayerZOrder = 6;
constexpr int kOverlayZOrder = 102;
constexpr int kNodeUiZOrder = 102;
constexpr int kParticleZOrder = 8;
constexpr int kDebrisZOrder = 1;
constexpr int kHudZOrder = 100;
// One press of + or - zooms by this factor; an arrow moves the view this far.
constexpr float kKeyZoomStep = 1.15f;
constexpr float kKeyPanStep = 60.0f;
constexpr int kNoticeZOrder = 152;
constexpr int kZombieSide = 1;
constexpr int kNoCampItem = 8001;
constexpr std::uint32_t kAlarmGapMs = 4000;
constexpr std::uint32_t kBonusGapMs = 2500;
// Base hit points are floats lowered by fractions, so a tiny rest counts as zero instead of
// leaving a base that looks empty but still stands.
constexpr float kLostHp = 0.01f;
constexpr int kKillToon = 1;
constexpr float kSpawnerSpread = 20.0f;
constexpr float kDismountStep = 30.0f;
constexpr float kPauseFade = 0.3f;
constexpr std::uint8_t kPauseOpacity = 100;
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
    // 12.7 gives -12: what stands higher on the stage gets a smaller order and is drawn behind
    // what stands lower.
    const double z = std::trunc(-static_cast<double>(y));
    // Only NaN differs from itself. It has to be caught here, since clamp() would let it through
    // to the cast.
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

DKgame* DKgame::create(const sReport& owner, int zombiePool)
{
    return eng::createAutoreleased(new DKgame, [&](DKgame& g) {
        // Set before init(), which reads it when it creates the unit pool; a value of 0 or less
        // picks the pool's own default size.
        g.zombiePoolSize = zombiePool;
        return g.init(owner);
    });
}

DKgame::DKgame() = default;

DKgame::~DKgame()
{
    if (s_current == this) {
        s_current = nullptr;
    }
    if (s_overlay && s_overlay == overlay) {
        s_overlay = nullptr;
    }
}

DKgame* DKgame::current()
{
    return s_current;
}

eng::Node* DKgame::getOverlayNode()
{
    return s_overlay;
}

DKunit* DKgame::getPcUnit(int slot) const
{
    return slot >= 0 && slot < kPcUnits ? pcUnits[static_cast<std::size_t>(slot)] : nullptr;
}

// Builds the tree from the back to the front and loads the stage last, because load() uses the
// map, the wave manager, the HUD and the pools. It returns true even for a refused stage: the
// battle must enter the scene to be able to leave it in an orderly way.
bool DKgame::init(const sReport& owner)
{
    if (!eng::Node::init()) {
        return false;
    }
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        frames->addSpriteFramesWithFile(inFolder(kTowerFolder, "z_firefx_sheet.plist"));
    }
    // The battle's keys are the bottom of the Esc order: bound before any start
    // window (a new-tower notice, a tip) so that window, being newer, hears Esc first.
    if (eng::Director* director = eng::Director::get()) {
        director->getKeyDispatcher().addListener(
            this, [this](eng::KeyCode key) { return onKey(key); });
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
    // Needed before loadStageImage(), which builds the picture's path from it.
    curStage = DKplayerdata::ref().stageId;
    // Sets stagePicture even when the image is missing, so the addChild() calls below always have
    // a parent. The result is judged further down, once the tree is complete.
    const bool pictured = loadStageImage(this);
    stagePicture->addChild(map, kMapZOrder);
    // The pop-ups lie at the unit layer's origin, so unit positions serve as they are.
    sReport toPicture;
    toPicture.target = stagePicture;
    nodeUi = DKnodeUi::create(toPicture);
    if (nodeUi) {
        stagePicture->addChild(nodeUi, kNodeUiZOrder);
    }
    overlay = eng::Node::create();
    stagePicture->addChild(overlay, kOverlayZOrder, 0);
    // Published before load(), so that objects made while loading can already find the battle and
    // its overlay.
    s_overlay = overlay;
    s_current = this;
    particles = DKnodeParticle::create(toPicture);
    if (particles) {
        stagePicture->addChild(particles, kParticleZOrder);
    }
    bulletPool = DKnodeBullet::current();
    if (bulletPool) {
        bulletPool->resetAndmountStageNode(stagePicture);
    }
    debris = DKnodeDebris::create(sReport{});
    if (debris) {
        stagePicture->addChild(debris, kDebrisZOrder);
    }
    unitPool = zombiePoolSize > 0
                   ? DKnodeUnit::create(sReport(this, &DKgame::onUnitCall), zombiePoolSize)
                   : DKnodeUnit::create(sReport(this, &DKgame::onUnitCall));
    if (unitPool) {
        // unitLayer and unitPool are then the same node. Without a pool a plain node takes its
        // place, so the layer is there for decorations and explosions.
        unitLayer = unitPool;
        DKnodeBullet::setLayer(0, unitPool);
    } else {
        unitLayer = eng::Node::create();
    }
    stagePicture->addChild(unitLayer, kUnitLayerZOrder);
    uiMain = DKuiMain::create(stagePicture, sReport(this, &DKgame::onMainUi),
                              sReport(this, &DKgame::onMainUiSPwep));
    if (uiMain) {
        addChild(uiMain, kHudZOrder);
        // The scale depends on the stage picture's size, so this comes after loadStageImage().
        const eng::Director* director = eng::Director::get();
        uiMain->placeOnScreen(hudScale(director ? director->getWinSize() : eng::Size{}));
    }
    nextNodeTag = 0;
    DKwaveMgr::sInit waves;
    waves.report = sReport(this, &DKgame::onWaveGen);
    waves.ui = uiMain;
    waveMgr = DKwaveMgr::create(waves);
    if (waveMgr) {
        addChild(waveMgr);
    }
    // Stage -1 has no picture either, but it goes to load(), which reports the missing stage index
    // instead of a missing image.
    if (pictured || curStage == -1) {
        load(curStage);
    } else {
        refuseBattle(inFolder(kStageFolder, dkFormat("map%i.png", curStage)));
    }
    if (unplayable) {
        return true;  // leaves as soon as it enters the scene
    }
    // The music changes every ten stages: 10 to 19 share track 1.
    DKsndMgr::ref().playBGM(curStage / 10);
    showGameTip();
    return true;
}

// Only the first reason is shown. Later calls find the flag set and stay silent, so the player
// gets one message.
void DKgame::refuseBattle(const std::string& path)
{
    if (!unplayable) {
        dkDataError(dkFormat("DKgame:load - The battle cannot start: %s is missing or damaged.",
                             path.c_str()));
    }
    unplayable = true;
}

void DKgame::onUnplayable(float /*dt*/)
{
    leaveBattle(nullptr);
}

void DKgame::onEnter()
{
    eng::Node::onEnter();
    // The battle plays at the chosen speed; pausing stops its timers whatever it is.
    eng::Director::get()->setTimeScale(static_cast<float>(dkGetGameSpeed()));
    if (unplayable) {
        // Back to the world map at the next frame: nothing was played, so
        // nothing is awarded or saved.
        scheduleOnce(&DKgame::onUnplayable, 0);
        return;
    }
    // A pause asked for before the battle was on stage, such as the tip opened from init(), is
    // carried out now: entering the scene sets the nodes' timers and actions running again.
    if (pauseOnEnter) {
        pauseOnEnter = false;
        pauseGame(true);
    }
}

// Returns true when the key was used, so that it goes no further. Space passes on the answer of
// pressStartWave().
bool DKgame::onKey(eng::KeyCode key)
{
    // Only the battle in play: a paused battle leaves keys to its windows.
    if (!uiMain || !panZoom || gGameOver) {
        return false;
    }
    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getWinSize() : eng::Size{};
    const eng::Vec2 centre{window.width * 0.5f, window.height * 0.5f};
    switch (key) {
        case eng::KeyCode::Escape:
            uiMain->pressPause();
            return true;
        case eng::KeyCode::Space:
            return uiMain->pressStartWave();
        case eng::KeyCode::Plus:
        case eng::KeyCode::Minus: {
            // About the window's centre, as a pinch there would.
            const float old = panZoom->getScale();
            // The layer point under the window's centre is taken at the old scale and followed
            // through the zoom; the drift is then taken back. A point at 480 from an origin at 0
            // lands at 552 after a zoom by 1.15, so the layer moves by -72. Since the drift is
            // measured after setScale(), it stays right when the layer limits the zoom.
            const eng::Vec2 at = panZoom->convertToNodeSpace(centre);
            panZoom->setScale(old * (key == eng::KeyCode::Plus ? kKeyZoomStep : 1 / kKeyZoomStep));
            const eng::Vec2 moved = panZoom->convertToWorldSpace(at);
            panZoom->setPosition(panZoom->getPosition() + (centre - moved));
            return true;
        }
        case eng::KeyCode::Left:
            // The layer moves against the arrow: pushing the stage to the right shows more of its
            // left side.
            panZoom->setPosition(panZoom->getPosition() + eng::Vec2{kKeyPanStep, 0});
            return true;
        case eng::KeyCode::Right:
            panZoom->setPosition(panZoom->getPosition() - eng::Vec2{kKeyPanStep, 0});
            return true;
        case eng::KeyCode::Up:
            panZoom->setPosition(panZoom->getPosition() - eng::Vec2{0, kKeyPanStep});
            return true;
        case eng::KeyCode::Down:
            panZoom->setPosition(panZoom->getPosition() + eng::Vec2{0, kKeyPanStep});
            return true;
    }
    return false;
}

void DKgame::onExit()
{
    if (eng::Director* director = eng::Director::get()) {
        // The time scale belongs to the director, so the battle's speed would otherwise go on in
        // the next scene.
        director->setTimeScale(1.0f);
    }
    DKplayerdata& profile = DKplayerdata::ref();
    // Nothing was played in a refused stage, so there is nothing to save.
    if (!unplayable) {
        profile.saveOrWarn();
    }
    eng::Node::onExit();
    DKanimMgr& anim = DKanimMgr::ref();
    // Pictures are released after Node::onExit(). The list holds the stage image and the
    // decorations, both noted by rememberPicture().
    for (const std::string& path : picturePaths) {
        anim.removeSpriteFrameAndTexture(path);
    }
    // Counterpart of loadPCunit() in load().
    anim.unloadPCunit(profile.getSelectedHeroUnitId());
    anim.removePlistSpriteFrameAndTexture("z_firefx_sheet", dkResFolder(kTowerFolder));
}

// Empties the battle, checks every file it depends on, then places the objects, joins routes and
// links, and sets the starting values. False means that the stage is refused and unplayable is
// set. A restart calls it again on the same tree, so whatever it adds must be removed by
// initStageData().
bool DKgame::load(int stage)
{
    initStageData();
    // -1 asks for the stage already chosen; any other number becomes the current stage.
    if (stage == -1) {
        stage = curStage;
        if (stage == -1) {
            dkDataError("DKgame:load - no CurStage Index");
            unplayable = true;
            return false;
        }
    } else {
        curStage = stage;
    }
    // What the battle cannot do without; a stage without it could never be
    // played (no zombies, no start, an invisible field): it is refused.
    DKgamedata& gameData = DKgamedata::ref();
    if (const std::string table = gameData.getMissingBattleTable(); !table.empty()) {
        refuseBattle(table);
        return false;
    }
    RWmapNode* map = RWmapNode::current();
    const std::string mapName = dkFormat("map%i", stage);
    const std::string mapPath = dkDatPath(mapName + ".zip");
    const std::optional<std::vector<std::uint8_t>> data =
        getFileDataFromZipEncripted(mapPath, mapName + ".txt");
    sStageMap file;
    if (data) {
        dkReadStageMap(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
                       file);
    }
    // A file that cannot be read leaves the object list empty, so this one test covers both a
    // missing and an empty map.
    if (!map || file.objects.empty()) {
        refuseBattle(mapPath);
        return false;
    }
    DKplayerdata& profile = DKplayerdata::ref();
    zStageWave& waves = gameData.getStageWave();
    if (!waves.load(profile.stageLevel) || waves.getNumOfWave() < 1) {
        std::string wavePath;
        zStageWave::getFilePathAndCheckWavedataFile(profile.stageLevel, wavePath);
        refuseBattle(wavePath);
        return false;
    }
    // Objects come first, because the route and link lines below refer to them by tag.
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
        // Tags are appended, so a route may be spread over several lines and keeps their order.
        route->nodeTags.insert(route->nodeTags.end(), tags.begin(), tags.end());
    }
    DKstrParser cells;
    for (const std::string& line : file.linkLines) {
        if (!cells.parse(line, ',', true)) {
            continue;
        }
        // The first cell names a node and the others its neighbours: "5,6,7" links 6 and 7 to node
        // 5. An unknown first tag drops the line, an unknown neighbour only that link.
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
    // Done once all tags and links are in, so each route is worked out from its complete list.
    for (int i = 0; i < MAX_ROUTES; ++i) {
        map->getRoute(i)->UpdateRoute();
    }
    // Nodes tagged automatically from now on start above the largest tag in the file, so they
    // cannot take a tag that a route or link already uses.
    nextNodeTag = file.maxTag + 1;
    setTouchNodesInGameMode(true, false, false);
    baseCamp = map->getBaseCamp();
    // The same object under its full type. It is null when the map has no camp, and then no hero
    // is spawned.
    towerCamp = dynamic_cast<DKtowerCamp*>(baseCamp);
    if (towerCamp) {
        towerCamp->activate(DKtowerCamp::kFirstCampId);
    }
    DKanimMgr& anim = DKanimMgr::ref();
    // Before the spawn below, which needs the hero's armature.
    anim.loadPCunit(profile.getSelectedHeroUnitId());
    if (towerCamp) {
        pcUnits[0] = spawnUnit(profile.getSelectedHeroUnitId(), towerCamp->getPCSpawnPos(),
                               DKunit::sInit{});
    }
    // The slot list may be shorter than the eight slots a profile can have.
    for (int i = 0; i < kMaxItemSlots; ++i) {
        const sItemdef* item = profile.getItemDefinSlot(i);
        // Slots are filled from the front, so the first empty one ends the list.
        if (!item) {
            break;
        }
        if (item->spawnType != kProjectileWeapon) {
            continue;
        }
        const sBulletdef* bullet = gameData.getBulletDef(item->spawnId);
        // A name starting with '_' marks a projectile with its own armature. It is loaded now
        // because DKbullet::create() returns nullptr while the armature data is not cached.
        if (bullet && bullet->name[0] == '_') {
            anim.getArmature(bullet->name, dkResFolder(kBulletFolder), true);
        }
    }
    waves.setUnitShowupData(&profile.getEncounteredZombies());
    if (const sItemdef* camp = profile.getItemDefinSlot(0)) {
        // Camp items keep their hit points in exType and their level in id mod 10.
        profile.baseHpMax = static_cast<float>(camp->exType);
        // The last digit of the item id is the level: camp 8003 gives a cap of 3.
        waves.campLevelCap = camp->id % 10;
    } else {
        dkDataError("DKgame::load - invalid baseCamp id");
        profile.baseHpMax = kNoCampHp;
    }
    // initStageData() has already set hit points and gold, but from the values known before this
    // stage's wave table and camp item were read. These lines put in the right ones.
    profile.baseHp = profile.baseHpMax;
    profile.setGold(waves.startGold, true);
    bonusKills = 0;
    profile.stageGold = 0;
    profile.stageKills = 0;
    if (uiMain) {
        uiMain->restart();
    }
    unitInfoSeen = 0;
    setDebugDraw(false);
    deco.release();
    readDecorations();
    return true;
}

// Creates the map object that a tag stands for: a tower spot, the camp, an obstacle, or by default
// a waypoint of a route. It starts with touch and drag off and towers out of game mode; load()
// switches them on with setTouchNodesInGameMode() when everything is placed.
void DKgame::addtoRWMAP(int tag, eng::Vec2 pos, float scale)
{
    RWmapNode* map = RWmapNode::current();
    if (!map) {
        return;
    }
    if (tag == TAG_AUTO_NODE) {
        tag = nextNodeTag++;
    }
    const sReport toOwner(this, &DKgame::onNodeCall);
    const std::string waypoint = inFolder(kUiFolder, "waypoint2.png");
    DKnodeTouch* object = nullptr;
    std::string label;
    switch (tag) {
        case TAG_MOUNT:
            if (DKtower* tower = DKtower::create(0, pos, toOwner)) {
                tower->setInGameMode(false);
                object = tower;
            }
            break;
        case TAG_BASECAMP: {
            // A profile without slots, or with -1 in the first, still gets a camp, built from the
            // fallback item.
            const int campItem = DKplayerdata::ref().slots.empty()
                                     ? -1
                                     : DKplayerdata::ref().slots[0];
            if (DKtowerCamp* camp = DKtowerCamp::create(campItem == -1 ? kNoCampItem : campItem,
                                                        pos, toOwner)) {
                camp->setInGameMode(false);
                object = camp;
            }
            label = "C";
            break;
        }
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
    // Only obstacles use the scale from the file; other objects keep their drawn size.
    if (tag == TAG_OBSTACLE) {
        object->setScale(scale);
    }
    object->enableTouch(false);
    object->enableDrag(false);
    if (!label.empty()) {
        addLabel(object->getSprite(), label);
    }
    // The tag is what routes, links and the tower checks look the object up by, and the order
    // follows its height on the stage.
    map->addChild(object, depthOf(pos.y), tag);
}

// Returns false when the picture is missing, yet still sets an empty one, so the caller can finish
// the tree and report the error once.
bool DKgame::loadStageImage(DKgame* game)
{
    if (!game || !game->panZoom) {
        return true;
    }
    const std::string path = inFolder(kStageFolder, dkFormat("map%i.png", game->curStage));
    // Not through the sprite creator: the battle reports a missing picture
    // itself, in its one message.
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrame(dkGetSpriteFrame(path));
    const bool found = picture != nullptr;
    if (!picture) {
        // An empty picture keeps the tree whole.
        picture = eng::Sprite::create();
    }
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    game->rememberPicture(path);
    game->panZoom->addChild(picture);
    game->stagePicture = picture;
    dkAddStageApron(picture);
    if (RWmapNode* map = RWmapNode::ref()) {
        const eng::Size content = picture->getContentSize();
        // The grid covers the picture in its unscaled size, so the cells stay the same in picture
        // units when the window changes.
        map->setCellSize(content.width / MAP_COLS, content.height / MAP_ROWS);
    }
    game->fitStageToWindow();
    game->panZoom->SetMaxScale(kMaxZoom);
    return found;
}

// Fits the stage to the window and sets zoom limits, apron, pan bounds and HUD to match. It runs
// at loading and after each resize, so it must work from the current window alone. uiMain is still
// null at the first call, and init() places the HUD itself.
void DKgame::fitStageToWindow()
{
    if (!stagePicture || !panZoom) {
        return;
    }
    DKgamedata::ref().fitStage(stagePicture);
    const eng::Size scaled = stagePicture->getBoundingBox().size;
    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getWinSize() : eng::Size{};
    // The stage covers the window at zoom 1; the widest zoom shows all of it
    // (its whole height on a wide window, its whole width on a tall one), so
    // every road and build spot can be brought on screen. What the window
    // then sees beyond the picture is its apron.
    float widest = 1.0f;
    if (scaled.width > 0 && scaled.height > 0 && window.width > 0 && window.height > 0) {
        // The tighter side decides. A stage of 1200 by 800 in a window of 1200 by 600 gives min(1,
        // 0.75) = 0.75, where the full height just fits.
        widest = std::min(1.0f, std::min(window.width / scaled.width, window.height / scaled.height));
    }
    if (widest > 0.995f) {
        widest = 1.0f;  // a sliver is not worth a band
    }
    panZoom->SetMinScale(widest);
    // Half a unit of slack absorbs rounding. In the same example the width shrinks to 900, below
    // 1199.5, so the side copies show; the height of 600 is not below 599.5, so the end copies
    // stay hidden.
    dkShowStageApron(stagePicture, scaled.width * widest < window.width - 0.5f,
                     scaled.height * widest < window.height - 0.5f);
    // Centres the picture: 600 - 800 gives -100, so at zoom 1 the same amount is cut off at the
    // top and the bottom.
    const float offX = (window.width - scaled.width) * 0.5f;
    const float offY = (window.height - scaled.height) * 0.5f;
    stagePicture->setPosition(offX, offY);
    panBounds = {-scaled.width - offX, -scaled.height - offY, scaled.width, scaled.height};
    panZoom->SetPanBoundsRect(panBounds);
    // The camera keeps its zoom; the bounds of the new window pull it back.
    panZoom->setScale(panZoom->getScale());
    if (uiMain) {
        uiMain->placeOnScreen(hudScale(window));
    }
}

float DKgame::hudScale(eng::Size window) const
{
    // The HUD is drawn at the size the stage has on a window of the layouts'
    // shape, so a wider or taller window gives it room, not larger buttons.
    const float width =
        kDesignSize.height > 0
            ? std::min(window.width, window.height * kDesignSize.width / kDesignSize.height)
            : window.width;
    return DKgamedata::ref().stageScaleFor({width, 0},
                                           stagePicture ? stagePicture->getContentSize()
                                                        : eng::Size{});
}

void DKgame::onViewResized(const eng::Size& oldSize, const eng::Size& newSize)
{
    eng::Node::onViewResized(oldSize, newSize);
    fitStageToWindow();
}

// Brings the battle back to an empty field without rebuilding the tree. load() calls it first,
// both for a new battle and for a restart, so each part is tested for null and everything a
// running battle may have left is cleared here.
void DKgame::initStageData()
{
    gGameOver = false;
    lastAlarmMs = 0;
    DKplayerdata& profile = DKplayerdata::ref();
    profile.baseHp = profile.baseHpMax;
    profile.setGold(DKgamedata::ref().getStageWave().startGold, true);
    bonusKills = 0;
    profile.stageGold = 0;
    profile.stageKills = 0;
    if (uiMain) {
        uiMain->restart();
    }
    unitInfoSeen = 0;
    profile.initStageStatistic();
    if (waveMgr) {
        waveMgr->reset();
    }
    // The pools stay in the tree and only take their objects back, which makes a restart cheap.
    if (debris) {
        debris->deactivateAll();
    }
    if (unitPool) {
        unitPool->deactivateAll();
    }
    if (bulletPool) {
        bulletPool->deactivateAll();
    }
    if (nodeUi) {
        nodeUi->deactivateAll();
    }
    dropDecorations();
    stopOpenRoute();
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
        // Tower armatures live on the unit layer, not under the towers.
        for (eng::Node* child : map->getChildren()) {
            if (auto* tower = dynamic_cast<DKtower*>(child)) {
                tower->deactivate();
            }
        }
        map->reset();
    }
    // These pointed into the field that has just been cleared; load() sets them again from the new
    // objects.
    baseCamp = nullptr;
    towerCamp = nullptr;
    pcUnits.fill(nullptr);
}

void DKgame::openRoute()
{
    // show() returns false when there is nothing to open; then there is no sound, no explosion and
    // no shaking.
    if (!deco.show()) {
        return;
    }
    DKsndMgr::ref().playEffect(kSndBarHit);
    if (eng::Node* booms = debris ? static_cast<eng::Node*>(debris) : unitLayer) {
        std::vector<eng::FiniteTimeAction*> steps;
        // Seven explosions, 0.15 seconds apart, so the last one starts after 0.9 seconds.
        for (int i = 0; i < 7; ++i) {
            steps.push_back(eng::CallFunc::create(this, &DKgame::openRouteBoomAnim));
            steps.push_back(eng::DelayTime::create(0.15f));
        }
        eng::Action* sequence = booms->runAction(eng::Sequence::create(steps));
        if (sequence) {
            sequence->setTag(kOpenRouteTag);
        }
    }
    std::vector<eng::FiniteTimeAction*> shake;
    // The swing dies down from 20 * 4 / 25 = 3.2 units to 0.16 in twenty pairs of moves, about 2
    // seconds in all. The last move puts the battle back exactly on its origin.
    for (int a = 20; a >= 1; --a) {
        const float dx = static_cast<float>(a) * 4.0f / 25.0f;
        shake.push_back(eng::MoveTo::create(0.05f, {dx, 0}));
        shake.push_back(eng::MoveTo::create(0.05f, {-dx, 0}));
    }
    shake.push_back(eng::MoveTo::create(0.01f, {0, 0}));
    if (eng::Action* sequence = runAction(eng::Sequence::create(shake))) {
        // The tag lets stopOpenRoute() find this sequence, the one on the layer and the explosion
        // sprites.
        sequence->setTag(kOpenRouteTag);
    }
}

void DKgame::openRouteBoomAnim()
{
    DKsndMgr::ref().playEffect(kSndBoom1);
    eng::Sprite* boom = DKanimMgr::ref().bossBoomAnim("boom6", 60.0f);
    if (!boom || !unitLayer) {
        return;
    }
    // The animation comes with a position of its own; the stage's blast point is added to it, not
    // put in its place.
    boom->setPosition(boom->getPosition() + explosionPoint);
    unitLayer->addChild(boom, kBoomZOrder, kOpenRouteTag);
}

void DKgame::stopOpenRoute()
{
    // The opening of the last attempt must not go on over the new one: its
    // explosions would keep coming and the battle would keep shaking.
    stopActionByTag(kOpenRouteTag);
    // A shake that is stopped halfway leaves the node off its origin.
    setPosition(0, 0);
    for (eng::Node* layer : {static_cast<eng::Node*>(debris), unitLayer}) {
        if (!layer) {
            continue;
        }
        layer->stopActionByTag(kOpenRouteTag);
        // Several explosions can be alive at once under the same tag, so it looks again until none
        // is left.
        while (eng::Node* boom = layer->getChildByTag(kOpenRouteTag)) {
            layer->removeChild(boom, true);
        }
    }
    if (nodeUi) {
        while (eng::Node* cursor = nodeUi->getChildByTag(kNoticeCursorTag)) {
            nodeUi->removeChild(cursor, true);
        }
    }
}

// In game mode only tower spots and the camp take touches, dragging is off for all, and the two
// flags are not read. Outside it, the flags apply to every touch node and the tower spots leave
// game mode.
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
        auto* tower = dynamic_cast<DKtower*>(child);
        if (!gameMode) {
            object->enableTouch(touch);
            object->enableDrag(drag);
            if (tower && tag == TAG_MOUNT) {
                tower->setInGameMode(false);
            }
        } else {
            const bool towerSpot = tag == TAG_MOUNT || tag == TAG_BASECAMP;
            object->enableTouch(towerSpot);
            object->enableDrag(false);
            if (tower && towerSpot) {
                tower->setInGameMode(true);
            }
        }
    }
}

// Besides the debug layer this shows or hides the pictures of the map's touch nodes, such as
// waypoints. Tower spots are left out, since their picture is part of the game; only their range
// sprite is reset.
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
        if (child->getTag() == TAG_MOUNT) {
            if (auto* tower = dynamic_cast<DKtower*>(child)) {
                tower->setRangeSprDefault();
            }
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
                // A negative order puts the picture among the units, whose layer also holds
                // negative orders taken from their height, so units can pass before and behind it.
                // Other pictures lie directly on the stage picture.
                eng::Node* parent = line.z < 0 ? unitLayer : stagePicture;
                if (!picture || !parent) {
                    break;
                }
                rememberPicture(picturePath);
                parent->addChild(picture, line.z, kDecoTag);
                // A picture with an id belongs to the passage that openRoute() reveals, so deco
                // has to know it; the others are plain scenery.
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
    for (eng::Node* parent : {static_cast<eng::Node*>(stagePicture), unitLayer}) {
        while (eng::Node* picture = parent ? parent->getChildByTag(kDecoTag) : nullptr) {
            parent->removeChild(picture, true);
        }
    }
}

void DKgame::rememberPicture(const std::string& path)
{
    // A restart loads the same pictures again; each path is kept once, so onExit() releases it
    // once.
    if (std::find(picturePaths.begin(), picturePaths.end(), path) == picturePaths.end()) {
        picturePaths.push_back(path);
    }
}

// Returns null when no unit pool exists, so callers check before they use the unit.
DKunit* DKgame::spawnUnit(int unitId, eng::Vec2 pos, const DKunit::sInit& init)
{
    DKnodeUnit* pool = DKnodeUnit::current();
    return pool ? pool->spawnUnit(unitId, pos, init) : nullptr;
}

// Spawns up to four units from the spawner's list, which a 0 ends early. A timed spawner is alive
// and sends them out ahead of itself; otherwise it has just died and they appear in a row behind
// the place where it fell.
void DKgame::spawnUnitFromSpawner(DKunit* spawner, bool timed)
{
    if (!spawner) {
        return;
    }
    const int* list = spawner->getSpawnList();
    if (!list) {
        return;
    }
    const eng::Vec2 d = spawner->dir;
    const eng::Vec2 b = spawner->getUnoffsetPosition();
    const bool facing = spawner->ccs && spawner->ccs->flipped;
    const eng::Vec2 deadAt = spawner->getPosition();
    for (int i = 0; i < 4 && list[i] != 0; ++i) {
        const int r = eng::Random48::next();
        DKunit::sInit init;
        init.spawnAnim = true;
        init.flip = facing;
        if (timed) {
            // The first unit always stands 30 ahead, the later ones are spread further: with i = 2
            // and r % 40 = 15 the distance is 60.
            const float distance = static_cast<float>((r % 40) * i + 30);
            const eng::Vec2 pos = b + d * distance;
            init.startPos = pos;
            if (DKunit* unit = spawnUnit(list[i], pos, init)) {
                // Only a living spawner keeps track of the units it made.
                spawner->addSpawned(unit);
            }
        } else {
            // The first stands on the spot itself and the others fall back: with i = 2 and r % 20
            // = 5 the distance is -50. All start from the position of the dead unit.
            const float distance = -static_cast<float>((20 + r % 20) * i);
            init.startPos = deadAt;
            spawnUnit(list[i], b + d * distance, init);
        }
    }
}

void DKgame::spawnBulletFromSpawner(DKunit* spawner)
{
    if (!spawner || !spawner->def || !bulletPool) {
        return;
    }
    const int* s = spawner->def->spawner;
    const eng::Vec2 at = spawner->getPosition();
    const sBulletBuf none{};
    // Start and target are the same point, so the shots come down around the dead unit. s[3] is in
    // thousandths: 1500 is passed as 1.5.
    bulletPool->fireBulletBatch(s[2], at, at, s[1], &none, static_cast<float>(s[3]) / 1000.0f,
                                kSpawnerSpread);
}

// Stops the field, the HUD and the waves as whole trees, but of this node only its own timers and
// actions. Windows are added to this node as well, and they must go on animating and taking
// touches to be able to end the pause. Calls are not counted: one resume ends the pause.
void DKgame::pauseGame(bool pause)
{
    // Before the battle is on stage, the wish to pause is noted for onEnter(). A resume clears it
    // again.
    pauseOnEnter = pause && !isRunning();
    if (pause) {
        if (stagePicture) {
            stagePicture->pauseTree();
        }
        if (uiMain) {
            uiMain->pauseTree();
        }
        if (waveMgr) {
            waveMgr->enableAllWave(false);
        }
        this->pause();
        return;
    }
    if (stagePicture) {
        stagePicture->resumeTree();
    }
    if (uiMain) {
        uiMain->resumeTree();
    }
    if (waveMgr) {
        waveMgr->enableAllWave(true);
    }
    resume();
}

// Ends the battle once. A win is entered in the profile before the window opens, because the
// window shows the figures that setCurStageComplete() puts into info; after a defeat info stays
// zero and the window gets the defeat figures instead.
void DKgame::showResult(bool win)
{
    if (gGameOver) {
        return;
    }
    gGameOver = true;
    sClearInfo info{};
    if (win) {
        DKplayerdata& profile = DKplayerdata::ref();
        profile.setCurStageComplete(info);
        // The rewards are kept at once, so nothing won is lost if the game
        // ends before the player leaves the result screen.
        profile.saveOrWarn();
    }
    if (uiMain) {
        uiMain->cancelBtnPow();
    }
    if (waveMgr) {
        waveMgr->shutdownWave();
    }
    // Paused before the window is added, so the window itself is not affected.
    pauseGame(true);
    if (DKresult* result = DKresult::create("ui/rw_result_1.json", {0, 0},
                                            sReport(this, &DKgame::onMainUi))) {
        addChild(result, kWindowZOrder, kResultTag);
        result->setStageComplete(info);
        if (!win) {
            result->setDefeatStats(defeatStats());
        }
    }
}

sDefeatStats DKgame::defeatStats() const
{
    sDefeatStats stats;
    if (waveMgr) {
        stats.wave = waveMgr->getCount();
        stats.waves = waveMgr->getGen() ? waveMgr->getGen()->getNumofWave() : 0;
    }
    if (const RWmapNode* map = RWmapNode::current()) {
        for (eng::Node* child : map->getChildren()) {
            const auto* tower = child->getTag() == TAG_MOUNT ? dynamic_cast<DKtower*>(child) : nullptr;
            const sTowerdef* def = tower ? tower->getTowerDef() : nullptr;
            if (!def || tower->getState() == DKtower::kStateEmpty ||
                tower->getState() == DKtower::kStateSold) {
                continue;
            }
            ++stats.towers;
            // The last two digits of a tower's id are its level: 1203 counts as upgraded, 1201
            // does not.
            stats.upgraded += def->id % 100 >= 2 ? 1 : 0;
        }
    }
    stats.gold = DKplayerdata::ref().gold;
    const zStageWave& stage = DKgamedata::ref().getStageWave();
    // Tells whether this stage allows upgrades at all, that is whether any tower type may reach
    // level 2.
    stats.canUpgrade = std::any_of(std::begin(stage.levelCaps), std::end(stage.levelCaps),
                                   [](int cap) { return cap >= 2; });
    return stats;
}

// Lets the tip window decide whether there is something to show; it gets the pause as a callback.
// When called from init() the battle is not running yet, so that pause is kept until onEnter().
void DKgame::showGameTip()
{
    const zStageWave& waves = DKgamedata::ref().getStageWave();
    DKtipWindow::showGameTip(*this, waves.levelCaps, sReport(this, &DKgame::onMainUi),
                             [this] { pauseGame(true); });
}

// Sends a hero standing in this tower back to the field when the tower can no longer hold one. The
// hero becomes visible and steps 30 units to the left or right, chosen at random.
void DKgame::unMountPC(DKtower* mount)
{
    if (!mount) {
        return;
    }
    for (DKunit* unit : pcUnits) {
        auto* pc = dynamic_cast<DKunitNpc*>(unit);
        if (!pc || pc->getMount() != mount || mount->isMountable()) {
            continue;
        }
        pc->setVisible(true);
        const float dx = eng::Random48::next() % 2 == 0 ? -kDismountStep : kDismountStep;
        pc->gotoPos(pc->getPosition() + eng::Vec2{dx, 0});
        pc->setMount(nullptr);
    }
}

// Takes one strike off the base and returns true when the base has fallen. Only units of the
// zombie side count.
bool DKgame::strikeBase(DKunit* unit)
{
    if (!unit || unit->side != kZombieSide) {
        return false;
    }
    DKsndMgr& sound = DKsndMgr::ref();
    sound.playEffect(kSndBarHit);
    const std::uint32_t now = dkNowMs();
    // The siren sounds at most once in four seconds, however many units strike. The unsigned
    // difference stays correct when the millisecond counter wraps round.
    if (now - lastAlarmMs > kAlarmGapMs) {
        lastAlarmMs = now;
        sound.playEffect(kSndSiren);
    }
    // base_dmg a second, whatever the length of the unit's attack animation.
    const float damage = unit->def ? unit->def->stat.base_dmg * unit->def->atkInterval : 0.0f;
    DKplayerdata& profile = DKplayerdata::ref();
    // The HUD lowers the hit points and its bar together; without a HUD the profile is changed
    // directly.
    const float hp = uiMain ? uiMain->subHp(damage) : profile.setBaseHp(-damage, false);
    const bool lost = hp <= kLostHp;
    if (lost) {
        // If the result is already open, a late strike only makes sure that the battle is paused.
        if (getChildByTag(kResultTag)) {
            pauseGame(true);
        } else {
            showResult(false);
        }
    }
    if (towerCamp && profile.baseHpMax > 0) {
        towerCamp->damageEffect(profile.baseHp / profile.baseHpMax, unit->getPosition());
    }
    return lost;
}

// Pays for a dead zombie and shows its end, or turns another unit into its successor when it has a
// convertId. After that, a unit of either side may leave shots or further units behind, as its
// definition says.
void DKgame::onUnitDied(DKunit* unit)
{
    if (!unit) {
        return;
    }
    const eng::Vec2 at = unit->getPosition();
    DKplayerdata& profile = DKplayerdata::ref();
    if (unit->side == kZombieSide) {
        float bonus = 0;
        bool paid = false;
        const float score = unit->def ? unit->def->stat.score : 0.0f;
        if (unit->critKill) {
            const std::uint32_t now = dkNowMs();
            // Critical kills pay the bonus at most once in 2.5 seconds. One that comes sooner
            // earns only its score and shows the ordinary coin.
            if (now - lastBonusMs > kBonusGapMs) {
                lastBonusMs = now;
                bonus = static_cast<float>(profile.bonusGold);
                paid = true;
                if (nodeUi) {
                    nodeUi->showBonus(static_cast<int>(score), profile.bonusGold, at);
                }
            }
        } else if (nodeUi) {
            nodeUi->showToon(kKillToon, at);
        }
        if (debris) {
            debris->showZombieDebris(at, unit->deadAni ? unit->deadAni : "");
        }
        // Cut towards zero after adding: a score of 5.6 with a bonus of 10 gives 15 gold.
        const int gold = static_cast<int>(std::trunc(bonus + score));
        profile.setGold(gold, false);
        if (nodeUi && !paid) {
            nodeUi->showCoin(gold, at);  // the critical kill's bonus pop says it already
        }
        if (paid) {
            ++bonusKills;
        }
        profile.stageGold += gold;
        profile.stageKills += 1;
    } else if (unit->convertId != 0) {
        DKunit::sInit init;
        init.spawnAnim = true;
        init.flip = unit->ccs && unit->ccs->flipped;
        init.startPos = at;
        spawnUnit(unit->convertId, at, init);
    }
    if (!unit->def) {
        return;
    }
    // The first spawner value selects what happens at death: -1 fires bullets, 1 leaves units, and
    // anything else leaves nothing.
    switch (unit->def->spawner[0]) {
        case -1:
            spawnBulletFromSpawner(unit);
            break;
        case 1:
            spawnUnitFromSpawner(unit, false);
            break;
        default:
            break;
    }
}

void DKgame::onUnitCall(eng::Ref* sender)
{
    auto* unit = dynamic_cast<DKunit*>(sender);
    if (!unit) {
        return;
    }
    // The report carries only the sender, so the unit's state at the moment of the call is the
    // message.
    switch (unit->state) {
        case kUnitStrikesBase:
            strikeBase(unit);
            break;
        case kUnitSpawns:
            spawnUnitFromSpawner(unit, true);
            break;
        case kUnitDied:
            onUnitDied(unit);
            break;
        default:
            break;
    }
}

void DKgame::onNodeCall(eng::Ref* sender)
{
    auto* tower = dynamic_cast<DKtower*>(sender);
    if (!tower) {
        return;
    }
    const int tag = tower->getTag();
    const int state = tower->getState();
    // As with units, the tower's state says what it wants. A request sends the hero of slot 0 to
    // the tower or the camp; a sale puts out whoever stands in it.
    if ((tag == TAG_BASECAMP || tag == TAG_MOUNT) && state == DKtower::kStateHeroRequest) {
        if (auto* hero = dynamic_cast<DKunitNpc*>(pcUnits[0])) {
            hero->gotoMount(tower);
        }
    } else if (tag == TAG_MOUNT && state == DKtower::kStateSold) {
        unMountPC(tower);
    }
}

// One callback for the HUD and all windows; the sender's tag says which button was pressed or
// which window closed. Windows that paused the battle must end up in a branch that resumes it.
void DKgame::onMainUi(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) {
        return;
    }
    switch (node->getTag()) {
        case TAG_START_WAVE:
            // The camp prepares its defence only at the first wave, so the count is read before
            // onWaveStartBtn() can raise it.
            if (waveMgr && waveMgr->getCount() == 0 && towerCamp) {
                towerCamp->startDefence();
            }
            if (waveMgr) {
                waveMgr->onWaveStartBtn(sender);
            }
            break;
        case TAG_PAUSE:
            openPause();
            break;
        case TAG_BATTLE_RESTART:
            if (waveMgr) {
                // The waves are stopped before the resume below, so none of them runs on into the
                // field that load() is about to clear.
                waveMgr->shutdownWave();
            }
            pauseGame(false);
            if (!load(curStage) && unplayable) {
                leaveBattle(sender);  // the stage's files went since it opened
            }
            break;
        case TAG_BATTLE_LEAVE:
            leaveBattle(sender);
            break;
        case TAG_NEW_ZOMBIE:
            openUnitInfo(node);
            break;
        case TAG_UNIT_INFO_CLOSED:
            if (uiMain) {
                uiMain->removeNewZombieBtn();
            }
            pauseGame(false);
            break;
        case TAG_TIP_WINDOW:
            if (controlsFromPause) {
                // The controls were a page of the pause menu: back to it, not to the battle.
                controlsFromPause = false;
                openPause();
                break;
            }
            pauseGame(false);
            break;
        case TAG_BATTLE_RESUME:
            pauseGame(false);
            break;
        case TAG_BATTLE_CONTROLS:
            // Paused only under a window that can resume it: a tutorial that
            // cannot be built would leave the battle paused for good.
            if (DKtutorialShow* tutorial = DKtutorialShow::create(sReport(this, &DKgame::onMainUi))) {
                pauseGame(true);
                addChild(tutorial, kWindowZOrder, TAG_TIP_WINDOW);
                controlsFromPause = true;
            } else {
                pauseGame(false);  // the pause menu closed itself to open them
            }
            break;
        default:
            break;
    }
}

void DKgame::openPause()
{
    if (DKpause* window = DKpause::create(TAG_BATTLE_RESUME, eng::Color4B{1, 1, 1, kPauseOpacity},
                                          sReport(this, &DKgame::onMainUi), "")) {
        addChild(window, kWindowZOrder);
        // Starts invisible and fades in. The fade runs on the window, which pauseGame() does not
        // stop.
        window->setOpacity(0);
        window->runAction(eng::FadeTo::create(kPauseFade, kPauseOpacity));
    }
    pauseGame(true);
}

// Tears the battle down, tells the owner and leaves the scene. The tag is set to TAG_BATTLE_END
// first, so the owner can see from the sender why it is called.
void DKgame::leaveBattle(eng::Ref* sender)
{
    // The sender (a window of ours) and this node are still on the call
    // stack: keep both until the frame ends.
    eng::AutoreleasePool::keepUntilDrained(this);
    eng::AutoreleasePool::keepUntilDrained(sender);
    setTag(TAG_BATTLE_END);
    if (bulletPool) {
        // The bullets lie on the battle's layers but belong to a pool that is not this node's
        // child, so they are taken back before the layers go.
        bulletPool->deactivateAll();
    }
    removeAllChildrenWithCleanup(true);
    // The nodes behind these pointers went with the children. Methods that run later, such as
    // onKey(), test them for null.
    stagePicture = nullptr;
    panZoom = nullptr;
    uiMain = nullptr;
    waveMgr = nullptr;
    unitPool = nullptr;
    unitLayer = nullptr;
    nodeUi = nullptr;
    particles = nullptr;
    debris = nullptr;
    overlay = nullptr;
    s_overlay = nullptr;
    baseCamp = nullptr;
    towerCamp = nullptr;
    pcUnits.fill(nullptr);
    // The report is copied and cleared before the call, so the owner is told only once even if its
    // answer leads back here.
    const sReport owner = report;
    report.clear();
    owner.call(this);
    removeFromParentAndCleanup(true);
}

void DKgame::openUnitInfo(eng::Node* button)
{
    DKunitInfo* info = DKunitInfo::create("ui/rw_unit_info_1.json", {0, 0},
                                          sReport(this, &DKgame::onMainUi));
    if (!info) {
        return;
    }
    // The window takes ids off the back of its queue: the newest first.
    unitInfoQueue.clear();
    std::size_t seen = unitInfoSeen;
    if (uiMain) {
        const std::vector<int>& ids = uiMain->getNewZombieIds();
        // Only zombies not shown yet are queued. With ids 11, 12, 13 and one seen, 12 and 13 go in
        // and the window starts with 13. The min() covers a list that has become shorter than the
        // stored count.
        for (std::size_t i = std::min(unitInfoSeen, ids.size()); i < ids.size(); ++i) {
            unitInfoQueue.push_back(ids[i]);
        }
        seen = ids.size();
    }
    // The window works on this member by pointer, so the queue must stay in place while the window
    // is open.
    info->setUnitQueue(&unitInfoQueue);
    // A window that shows nothing (its layout or the unit's definition
    // missing) has nothing to close it with: it is not opened, and the
    // battle is paused only under a window that can resume it.
    if (!info->showNextUnitInfo()) {
        info->setUnitQueue(nullptr);
        return;
    }
    // Moved forward only when the window really opens; otherwise the same ids are offered at the
    // next press.
    unitInfoSeen = seen;
    pauseGame(true);
    addChild(info, kWindowZOrder);
    dkPopScale(button, true, 0.14f, 1.2f);
}

void DKgame::onMainUiSPwep(eng::Ref* sender)
{
    auto* button = dynamic_cast<DKbtnSpawn*>(sender);
    if (!button || !stagePicture) {
        return;
    }
    // Screen to stage coordinates. The unit layer lies at the picture's origin, so the weapon can
    // use the point as a unit position whatever the zoom.
    const eng::Vec2 at = stagePicture->convertToNodeSpace(button->getDropPos());
    float accuracy = button->getAccuracy();
    DKspWeaponMgr weapons;
    const float cooldown = weapons.FireSPWep(button->getTag(), at, &accuracy);
    // A cooldown of 0 or less leaves the button ready at once.
    if (cooldown > 0) {
        button->coolTime(cooldown, false);
    }
}

void DKgame::onWaveGen(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) {
        return;
    }
    // The sender's tag is the event: a cleared stage, an opened route, or any higher number, which
    // is only announced. Other codes are ignored.
    const int code = node->getTag();
    if (code == kEvStageClear) {
        showResult(true);
    } else if (code == kEvOpenRoute) {
        openRoute();
    } else if (code > kEvOpenRoute) {
        showWaveEventNotice(code);
    }
}

// Shows a short message in the middle of the window and puts a cursor on the stage. The cursor
// stays until stopOpenRoute() removes it at the next load.
void DKgame::showWaveEventNotice(int code)
{
    const eng::Director* director = eng::Director::get();
    const eng::Size window = director ? director->getWinSize() : eng::Size{};
    const std::string text = dkFormat("DKgame::onWaveGen - event:%i", code);
    if (DKmsgPop* pop = DKmsgPop::create(text.c_str(), {window.width * 0.5f, window.height * 0.5f},
                                         sReport{}, 0, eng::Color4B{0, 0, 0, 0}, 30.0f, 0, false)) {
        addChild(pop, kWindowZOrder);
    }
    if (!nodeUi) {
        return;
    }
    // One cursor marks the notice, however many events come.
    if (nodeUi->getChildByTag(kNoticeCursorTag)) {
        return;
    }
    if (eng::Sprite* cursor = dkCreateSprite(inFolder(kUiFolder, "map_cursor1.png"),
                                             {301.3f, 64.2f}, {0.5f, 0.5f})) {
        nodeUi->addChild(cursor, kNoticeZOrder, kNoticeCursorTag);
    }
}
