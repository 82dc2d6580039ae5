#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/layer_color.h"
#include "game/shell/sReport.h"

namespace eng {
class Touch;
struct TouchEvent;
}  // namespace eng

class DKmsgPop;

/// Presents tower levels that have just become available, one bubble per
/// tower, the last one given first. A tap closes the bubble; after the last
/// one the window reports once with itself as sender and removes itself.
/// Modal over a dimmed screen while shown.
class DKnewTowerInfoWindow : public eng::LayerColor {
public:
    static constexpr int kTreeCount = 4;
    /// Tag of the tower bubble.
    static constexpr int kStepPopTag = 1313;

    /// Autoreleased; nullptr when the layer cannot be initialised.
    [[nodiscard]] static DKnewTowerInfoWindow* create(const sReport& report);

    ~DKnewTowerInfoWindow() override;

    // eng::Node
    /// Removes the children and releases the tutorial armature.
    void onExit() override;

    // eng::Layer
    /// Claims every touch.
    bool onTouchBegan(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchEnded(eng::Touch& touch, const eng::TouchEvent& event) override;
    void onTouchCancelled(eng::Touch& touch, const eng::TouchEvent& event) override;

    bool init(const sReport& report);

    /// One new level (or 0) per tower tree, gun first; queues tree × 100 +
    /// level for every non-zero entry and shows the last one queued.
    void setNewTowerInfo(const int levels[kTreeCount]);
    /// Shows the next queued tower; nothing when the queue is empty.
    void loadTowerInfo();
    void onTouched();
    /// Report of a closed bubble: the next tower, or the end after the last.
    void onInfoClose(eng::Ref* sender);
    /// Reports once, then removes the window.
    void onEnd();

    /// Towers still to show; the back one comes next.
    const std::vector<std::int32_t>& getTowerIds() const { return towerIds; }
    /// The bubble on show, or nullptr.
    DKmsgPop* getStepPop() const { return stepPop; }

protected:
    DKnewTowerInfoWindow();

    using eng::LayerColor::init;

private:
    std::vector<std::int32_t> towerIds;
    sReport report;
    // A child of this window: closed bubbles stay (invisible) until the window goes.
    DKmsgPop* stepPop = nullptr;
    bool ended = false;
};
