#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/scene/node.h"
#include "game/battle/sim/sStageDeco.h"
#include "game/shell/sReport.h"

namespace eng {
class Sprite;
}

class PanZoomLayer;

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

    /// Builds the battle's tree and loads the profile's current stage.
    /// Autoreleased; nullptr only when the node cannot be initialised.
    [[nodiscard]] static DKgame* create(const sReport& owner);

    ~DKgame() override;

    // eng::Node
    /// Saves the profile and drops what the stage loaded from the caches.
    void onExit() override;

    bool init(const sReport& owner);

    /// Loads `stage`, or the current stage for -1. False when there is no
    /// current stage (after a message) or the stage map file cannot be read
    /// (the map then stays empty).
    bool load(int stage);
    /// Creates one map object of a stage map file and adds it to the map.
    void addtoRWMAP(int tag, eng::Vec2 pos, float scale);
    /// Loads the current stage's picture, fits and centres it in the camera,
    /// and sizes the map's grid and the camera's pan bounds from it.
    static bool loadStageImage(DKgame* game);
    /// Resets everything a stage start or restart must reset.
    void initStageData();
    /// Opens the blocked passage once per load: explosions, a shake, and the
    /// link between its two path nodes.
    void openRoute();
    /// One explosion of the opening, at the decoration file's blast point.
    void openRouteBoomAnim();
    /// Game mode: mount points and the base camp take touches, nothing else
    /// does. Construction mode: every map object takes `touch` and `drag`.
    void setTouchNodesInGameMode(bool gameMode, bool touch, bool drag);
    /// Shows or hides the map's construction aids.
    void setDebugDraw(bool on);

    int getCurStage() const { return curStage; }
    int getNextNodeTag() const { return nextNodeTag; }
    eng::Sprite* getStagePicture() const { return stagePicture; }
    PanZoomLayer* getPanZoom() const { return panZoom; }
    eng::Node* getUnitPool() const { return unitPool; }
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

    void readDecorations();
    void dropDecorations();
    void rememberPicture(const std::string& path);

    sReport report;
    int curStage = -1;
    /// The unit layer: a plain node on the stage picture (z-order 6) that
    /// units and decorations with a negative z-order are sorted in; a child
    /// of the stage picture.
    eng::Node* unitPool = nullptr;
    eng::Rect panBounds;
    eng::Node* overlay = nullptr;  // a child of the stage picture (z-order 102)
    sStageDeco deco;
    eng::Vec2 explosionPoint;
    /// The player's units on the field; slot 0 the hero. Not owning.
    std::array<eng::Node*, 4> pcUnits = {};
    int nextNodeTag = 0;
    eng::Node* baseCamp = nullptr;    // a child of the map; cleared when the map resets
    PanZoomLayer* panZoom = nullptr;  // a child
    std::uint32_t lastBonusMs = 0;
    std::uint32_t lastAlarmMs = 0;
    std::vector<std::string> picturePaths;  // dropped from the caches when the battle ends
    eng::Sprite* stagePicture = nullptr;    // a child of the camera
};
