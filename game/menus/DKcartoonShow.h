#pragma once

#include <cstdint>
#include <string>

#include "engine/math/size.h"
#include "engine/scene/layer.h"
#include "game/shell/sReport.h"

namespace eng {
class ImageView;
class Panel;
class Touch;
struct TouchEvent;
}  // namespace eng

class DKccsSpr;

/// Plays one of the seven comic cartoons full-screen over black. Each cut
/// slides in from the right (taps ignored), then plays its page animation
/// once; a tap fast-forwards a playing cut and a tap on a finished cut shows
/// the next. After the last cut the viewer reports once with itself as sender
/// (its tag is the one the owner gave it) and removes itself. A cut that
/// cannot be loaded ends the cartoon there; when not even the first loads
/// (or the number has no cartoon), one message says so and the viewer is not
/// created, so the owner goes on as if the cartoon had been seen.
/// Owners add it at `kPopupZOrder`.
class DKcartoonShow : public eng::Layer {
public:
    /// Cartoon numbers run from 1 to 7.
    static constexpr int kCartoonCount = 7;
    /// Tag of the current cut in the cut panel.
    static constexpr int kCutTag = 123;

    /// `cartoonNumber` 1..7. Autoreleased; nullptr (after a message) when the
    /// number has no cartoon or its first page cannot be loaded.
    [[nodiscard]] static DKcartoonShow* create(int cartoonNumber, const sReport& report);

    ~DKcartoonShow() override;

    // eng::Node
    /// Removes the children and releases the cartoon sheet.
    void onExit() override;

    // eng::Layer
    /// Claims every touch.
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchCancelled(eng::Touch& touch, const eng::TouchEvent& event) override;

    bool init(int cartoonNumber, const sReport& report);

    /// Loads and shows the next cut; false when there is none or it cannot be loaded.
    bool loadNextCut();
    /// Drops the current cut and shows the next; after the last, reports and
    /// removes the viewer.
    void nextCut();
    void onTouched();
    /// The SKIP box in the top-right corner ends the cartoon at once, with
    /// the same single report as after its last cut.
    void skip();
    bool isOnSkip(eng::Vec2 location) const;
    eng::ImageView* getSkipBox() const { return skipBox; }
    /// End of a cut's slide-in: its animation starts.
    void onFadeIn();
    /// Report of the cut's armature; nothing to do.
    void onAnimEvent(eng::Ref* sender);

    /// -1 sliding in; 0 no cut, or fast-forwarding; 1 playing.
    int getState() const { return state; }
    int getCartoonIndex() const { return cartoonIndex; }
    int getCutIndex() const { return cutIndex; }
    const std::string& getAnimName() const { return animName; }
    const std::string& getArmatureName() const { return armatureName; }
    const std::string& getSheetName() const { return sheetName; }
    eng::Size getCutSize() const { return cutSize; }
    eng::Panel* getCutPanel() const { return cutPanel; }
    eng::Panel* getScreenPanel() const { return screenPanel; }
    /// The current cut, or nullptr.
    DKccsSpr* getCut() const;

    /// Page numbers of cartoon `cartoonNumber`'s cuts, ending with 0; an
    /// empty row (just 0) for numbers outside 1..7.
    static const int* cartoonCuts(int cartoonNumber);

protected:
    DKcartoonShow();

    using eng::Layer::init;

private:
    std::int32_t state = 0;
    std::int32_t cartoonIndex = 0;  // -1 when the number has no cuts
    std::int32_t cutIndex = -1;
    std::string animName;
    std::string armatureName;
    std::string sheetName;
    sReport report;
    eng::Size cutSize;
    eng::Panel* cutPanel = nullptr;     // child of screenPanel
    eng::Panel* screenPanel = nullptr;  // this viewer's child
    eng::ImageView* skipBox = nullptr;  // this viewer's child
    /// Puts the SKIP box in the window's top-right corner.
    void addSkipButton();
};
