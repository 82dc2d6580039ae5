#pragma once

#include <functional>

#include "engine/core/ref_ptr.h"
#include "engine/math/vec2.h"
#include "game/battle/ui/DKnodeTouch.h"

namespace eng {
class BitmapFontLabel;
class Bone;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace eng

class DKccsSpr;
struct sItemdef;

/// A HUD button. A weapon button (tag = item id) is pressed, dragged over
/// the map and released where the weapon should land; it reports on a
/// release away from the press point, and the owner reads `_dropPos`,
/// `_accuracy` and the touch state. A plain button (`setAimable(false)`)
/// reports a click. After firing the owner starts `coolTime`, during which
/// a radial overlay sweeps over the icon and the button takes no touches.
///
/// Reports every touch phase; dragging is off.
class DKbtnSpawn : public DKnodeTouch {
public:
    /// A plain button showing `image` (from the "ui" folder) on the standard
    /// frame. nullptr when the frame picture is missing.
    [[nodiscard]] static DKbtnSpawn* create(int tag, const char* image, const sReport& report,
                                            eng::Vec2 pos, bool swallow);
    /// A weapon button for `item`: its icon, stock count for consumables,
    /// level badge and aim marker. nullptr when the frame picture is missing.
    [[nodiscard]] static DKbtnSpawn* create(sItemdef* item, const sReport& report, eng::Vec2 pos,
                                            bool swallow);

    ~DKbtnSpawn() override;

    // eng::Node
    /// Puts back the icon, cool-down overlay, stock label and aim marker,
    /// which leaving the scene took off (a touch node drops its children).
    void onEnter() override;

    bool init(int tag, const char* image, eng::Vec2 pos, const sReport& report, bool swallow);
    bool init(sItemdef* item, eng::Vec2 pos, const sReport& report, bool swallow);

    // DKnodeTouch
    void reportTouch(eng::Vec2 local) override;
    void onTouchMove(eng::Touch& touch) override;
    /// A used-up consumable stays off whatever is asked.
    void enableTouch(bool on) override;

    /// Builds the aim marker from the armature `armatureName` of the "ui" set.
    void loadAimPoint(const char* armatureName);
    /// Starts or stops the shrinking accuracy ring (only with a ring).
    void accuCursorAni(bool on);
    /// Writes `count` into the stock label, if any.
    void updateInfoLabel(int count);
    /// A weapon fires by dragging: a tap that lets go on the button says so
    /// in a short pop above it, on the button's parent, kept on screen.
    void showDragHint();
    /// Tag of that pop among the parent's children.
    static constexpr int kTagDragHint = 29158;
    /// False when the button's consumable is used up; the button is then off.
    bool checkItmeEmtyBtn();
    /// Starts a cool-down of `seconds`; the flag has no effect.
    void coolTime(float seconds, bool flag);
    void onCoolTimer(float dt);
    void onCoolTimeComp();
    /// A countdown of `seconds` shown by the overlay; `action` runs when it
    /// ends. A click or a cancelled touch stops it.
    void autoTimer(float seconds, std::function<void()> action);
    /// Back to ready: touch on, no cool-down, no countdown.
    void reset();

    /// Percent of the cool-down or countdown run, as the overlay shows it.
    float getPercentage() const;
    /// Moves a running cool-down forward by `seconds`; the sweep follows at once.
    void addCoolElapsed(float seconds);

    bool isAimable() const { return _aimable; }
    void setAimable(bool on) { _aimable = on; }
    int getAccuracyMode() const { return _accuracyMode; }
    /// Drop point in screen coordinates (bottom-left origin).
    eng::Vec2 getDropPos() const { return _dropPos; }
    /// The accuracy ring's scale at the last release (0.2 to 1.0).
    float getAccuracy() const { return _accuracy; }
    float getCoolElapsed() const { return _coolElapsed; }
    float getCoolLength() const { return _coolLength; }
    eng::Vec2 getAimOffset() const { return _aimOffset; }
    eng::Vec2 getPressPos() const { return _pressPos; }
    DKccsSpr* getAimPoint() const { return _pAimPoint.get(); }
    eng::Bone* getCursorBone() const { return _pCursorBone.get(); }
    eng::ProgressTimer* getCoolOverlay() const { return _pCoolOverlay.get(); }
    eng::Sprite* getIcon() const { return _pIcon.get(); }
    eng::BitmapFontLabel* getCountLabel() const { return _pCountLabel.get(); }

protected:
    DKbtnSpawn() = default;

    using DKnodeTouch::init;

private:
    void stopCooling();
    void resetAim();

    /// Puts `part` back as a child at `z` if leaving the scene took it off.
    void reattach(eng::Node* part, int z);

    // The parts below are children of this button (the bone one of its aim
    // marker) while it is in the scene. They are held, because leaving the
    // scene removes a touch node's children and the button may come back.
    eng::RefPtr<eng::Bone> _pCursorBone;
    eng::RefPtr<DKccsSpr> _pAimPoint;
    eng::RefPtr<eng::ProgressTimer> _pCoolOverlay;
    eng::RefPtr<eng::Sprite> _pIcon;
    eng::Vec2 _pressPos;
    eng::Vec2 _aimOffset;
    bool _aimable = true;
    int _accuracyMode = 0;
    eng::Vec2 _dropPos;
    // A ring-less accuracy weapon never measures it, so it starts at a normal strike.
    float _accuracy = 1.0f;
    float _coolElapsed = 0.0f;
    float _coolLength = 0.0f;
    eng::RefPtr<eng::BitmapFontLabel> _pCountLabel;
};
