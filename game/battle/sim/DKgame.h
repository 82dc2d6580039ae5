#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/keys/key_code.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/sim/DKunit.h"
#include "game/battle/sim/sStageDeco.h"
#include "game/battle/ui/dkDefeatHint.h"
#include "game/shell/DKtags.h"
#include "game/shell/sReport.h"

namespace eng {
class Sprite;
}

class PanZoomLayer;
class DKnodeBullet;
class DKnodeDebris;
class DKnodeParticle;
class DKnodeUi;
class DKnodeUnit;
class DKtower;
class DKtowerCamp;
class DKuiMain;
class DKwaveMgr;

/// Set when the result window opens, cleared at every stage start; towers
/// stop their tick while it is set.
extern bool gGameOver;
/// Whether the map's construction aids (node pictures and labels) show.
extern bool gDebugDraw;

/// The battle: the camera holding the stage picture, on which lie the map,
/// the unit layer, the overlay and the decorations. It loads the stage from
/// the stage map and decoration files, and a restart loads it again into
/// the same tree.
///
/// Coordinates of the map and of everything on the stage picture are the
/// picture's own unscaled pixels, y up.
class DKgame : public eng::Node {
public:
    /// Tag of every decoration picture.
    static constexpr int kDecoTag = 10000000;
    /// Tag of the stage picture's debug child.
    static constexpr int kDebugChildTag = 21029;
    /// Event codes of the battle's reports (the sender's tag).
    static constexpr int kEvStageClear = 1;
    static constexpr int kEvOpenRoute = 20000;
    static constexpr int kResultTag = 21028;
    /// Tag of the route opening's explosions (the pictures and their
    /// sequence) and of its shake, so a restart can stop them.
    static constexpr int kOpenRouteTag = kEvOpenRoute;
    /// Tag of the wave-event notice's cursor on the HUD-effect node (the
    /// first code of the events it marks).
    static constexpr int kNoticeCursorTag = 20001;
    /// Unit states the units report with.
    static constexpr int kUnitStrikesBase = 6;
    static constexpr int kUnitSpawns = 9;
    static constexpr int kUnitDied = 11;
    /// Number of player unit slots; slot 0 is the hero.
    static constexpr int kPcUnits = 4;

    /// The battle in play, or nullptr.
    [[nodiscard]] static DKgame* current();
    /// The battle's build-menu overlay, or nullptr outside a battle.
    [[nodiscard]] static eng::Node* getOverlayNode();

    /// Builds the battle's tree and loads the profile's current stage.
    /// Autoreleased; nullptr only when the node cannot be initialised.
    [[nodiscard]] static DKgame* create(const sReport& owner);
    /// As above with a zombie pool of `zombiePool` units instead of the
    /// game's 60; for benchmarks of larger battles.
    [[nodiscard]] static DKgame* create(const sReport& owner, int zombiePool);

    ~DKgame() override;

    // eng::Node
    /// A window opened before the battle entered the scene (the start tip)
    /// keeps the battle paused: entering would resume it.
    void onEnter() override;
    /// Saves the profile and drops what the stage loaded from the caches.
    void onExit() override;
    /// Fits the stage picture to the new window, re-clamps the camera and
    /// pins the HUD to the new corners.
    void onViewResized(const eng::Size& oldSize, const eng::Size& newSize) override;

    bool init(const sReport& owner);

    /// Loads `stage`, or the current stage for -1. False when there is no
    /// current stage or the stage cannot be played: a table the battle needs
    /// (units, towers, bullets), the stage map or the wave file is missing,
    /// unreadable or empty. Then one message names the file, the map stays
    /// empty and the battle is unplayable: it leaves to the world map (at
    /// once on a restart, else when it enters the scene) without saving.
    bool load(int stage);
    /// Creates one map object of a stage map file and adds it to the map.
    void addtoRWMAP(int tag, eng::Vec2 pos, float scale);
    /// Loads the current stage's picture, fits and centres it in the camera,
    /// and sizes the map's grid and the camera's pan bounds from it. False
    /// (with an empty picture in its place, and no message) when the picture
    /// cannot be loaded.
    static bool loadStageImage(DKgame* game);
    /// Whether the stage could not be loaded; the battle then leaves.
    bool isUnplayable() const { return unplayable; }
    /// Resets everything a stage start or restart must reset.
    void initStageData();
    /// Opens the blocked passage once per load: explosions, a shake, and the
    /// link between its two path nodes.
    void openRoute();
    /// One explosion of the opening, at the decoration file's blast point.
    void openRouteBoomAnim();
    /// Stops the opening's explosions and shake and removes its pictures and
    /// the wave-event notice's cursor (a stage start or restart).
    void stopOpenRoute();
    /// Game mode: mount points and the base camp take touches, nothing else
    /// does. Construction mode: every map object takes `touch` and `drag`.
    void setTouchNodesInGameMode(bool gameMode, bool touch, bool drag);
    /// Shows or hides the map's construction aids.
    void setDebugDraw(bool on);

    /// A unit from the battle's unit pool; nullptr when the pool cannot serve it.
    DKunit* spawnUnit(int unitId, eng::Vec2 pos, const DKunit::sInit& init);
    /// The units a spawner brings out: ahead of it while it walks (`timed`),
    /// behind it, spread out, when it dies.
    void spawnUnitFromSpawner(DKunit* spawner, bool timed);
    /// The explosion of a unit that bursts on death.
    void spawnBulletFromSpawner(DKunit* spawner);
    /// Pauses or resumes the stage picture, the HUD and the waves with all
    /// their timers and actions; windows the battle opens stay live.
    void pauseGame(bool pause);
    /// Opens the result window once per stage start, and records a won stage.
    void showResult(bool win);
    /// How the battle stood when it was lost, for the defeat window's hint.
    sDefeatStats defeatStats() const;
    /// The new-tower notice, the tutorial or the next tip at the battle start.
    void showGameTip();
    /// Lets the player's units off a mount point that has lost its tower.
    void unMountPC(DKtower* mount);
    /// The damage of a zombie striking the base; true when the base fell.
    bool strikeBase(DKunit* unit);
    /// Pays for a killed zombie and starts what a death brings out.
    void onUnitDied(DKunit* unit);

    // Report handlers; each takes the sender.
    void onUnitCall(eng::Ref* sender);
    void onNodeCall(eng::Ref* sender);
    void onMainUi(eng::Ref* sender);
    void onMainUiSPwep(eng::Ref* sender);
    void onWaveGen(eng::Ref* sender);

    int getCurStage() const { return curStage; }
    int getNextNodeTag() const { return nextNodeTag; }
    eng::Sprite* getStagePicture() const { return stagePicture; }
    PanZoomLayer* getPanZoom() const { return panZoom; }
    /// The unit layer (the unit pool once it exists) as a plain node.
    eng::Node* getUnitPool() const { return unitLayer; }
    DKnodeUnit* getNodeUnit() const { return unitPool; }
    DKnodeBullet* getBulletPool() const { return bulletPool; }
    DKnodeParticle* getParticles() const { return particles; }
    DKnodeDebris* getDebris() const { return debris; }
    DKnodeUi* getNodeUi() const { return nodeUi; }
    DKuiMain* getUiMain() const { return uiMain; }
    DKwaveMgr* getWaveMgr() const { return waveMgr; }
    DKtowerCamp* getTowerCamp() const { return towerCamp; }
    DKunit* getPcUnit(int slot) const;
    /// Critical kills that paid a bonus since the stage started.
    int getBonusKills() const { return bonusKills; }
    eng::Node* getOverlay() const { return overlay; }
    eng::Node* getBaseCamp() const { return baseCamp; }
    const sStageDeco& getDeco() const { return deco; }
    eng::Vec2 getExplosionPoint() const { return explosionPoint; }
    const eng::Rect& getPanBounds() const { return panBounds; }
    const std::vector<std::string>& getPicturePaths() const { return picturePaths; }

protected:
    DKgame();

private:
    using eng::Node::init;

    /// Escape pauses, Space starts the next wave, + and - zoom about the
    /// window's centre, the arrows move the view; true when used.
    bool onKey(eng::KeyCode key);
    /// Tears the battle down and reports that the player leaves it.
    void leaveBattle(eng::Ref* sender);
    /// Opens the pause menu over the battle and pauses it.
    void openPause();
    /// Shows the one message naming the file the stage cannot do without,
    /// and marks the battle unplayable.
    void refuseBattle(const std::string& path);
    void onUnplayable(float dt);
    void openUnitInfo(eng::Node* button);
    void showWaveEventNotice(int code);
    void readDecorations();
    void dropDecorations();
    void rememberPicture(const std::string& path);
    /// Scales the stage picture to cover the window, centres it in the
    /// camera, sets the pan bounds from it and places the HUD.
    void fitStageToWindow();
    float hudScale(eng::Size window) const;

    sReport report;
    int curStage = -1;
    /// The unit pool and layer on the stage picture (z-order 6) that units
    /// and decorations with a negative z-order are sorted in.
    DKnodeUnit* unitPool = nullptr;
    int zombiePoolSize = 0;  // 0: the unit pool's own size
    /// The same node as `unitPool` (a plain layer while there is no pool).
    eng::Node* unitLayer = nullptr;
    DKwaveMgr* waveMgr = nullptr;  // a child
    eng::Rect panBounds;
    eng::Node* overlay = nullptr;  // a child of the stage picture (z-order 102)
    DKnodeUi* nodeUi = nullptr;              // a child of the stage picture
    DKnodeParticle* particles = nullptr;     // a child of the stage picture
    DKnodeDebris* debris = nullptr;          // a child of the stage picture
    DKnodeBullet* bulletPool = nullptr;      // process-wide; its layers on the stage picture
    sStageDeco deco;
    eng::Vec2 explosionPoint;
    /// The player's units on the field; slot 0 the hero. Not owning: pooled
    /// units live in the unit pool, which outlives these links.
    std::array<DKunit*, kPcUnits> pcUnits = {};
    int nextNodeTag = 0;
    eng::Node* baseCamp = nullptr;    // a child of the map; cleared when the map resets
    DKtowerCamp* towerCamp = nullptr;  // the same object as `baseCamp`, once camps exist
    PanZoomLayer* panZoom = nullptr;  // a child
    DKuiMain* uiMain = nullptr;       // a child
    std::uint32_t lastBonusMs = 0;
    int bonusKills = 0;
    /// pauseGame(true) ran before the battle entered the scene.
    bool pauseOnEnter = false;
    // The basic controls on screen were opened from the pause menu, which they return to.
    bool controlsFromPause = false;
    /// The stage could not be loaded (see load).
    bool unplayable = false;
    /// New zombies still to show in the unit info window (it borrows this).
    std::vector<int> unitInfoQueue;
    /// How many of the HUD's new zombies the info window has been given.
    std::size_t unitInfoSeen = 0;
    std::uint32_t lastAlarmMs = 0;
    std::vector<std::string> picturePaths;  // dropped from the caches when the battle ends
    eng::Sprite* stagePicture = nullptr;    // a child of the camera
};
