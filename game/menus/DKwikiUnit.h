#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Widget;
}

struct sUnitdef;

/// The zombie page of the encyclopedia: pages of figures of the zombies met
/// so far, one per slot; tapping one opens its statistics (`DKunitInfo`).
class DKwikiUnit : public DKccsUi {
public:
    static constexpr int TAG_PREV_PAGE = 65782;
    static constexpr int TAG_NEXT_PAGE = 65784;
    /// Tag of the figure in a filled slot.
    static constexpr int TAG_FIGURE = 1991;
    /// Slot buttons are tagged 101 to 115 in the layout.
    static constexpr int kFirstSlotTag = 101;
    static constexpr int kSlotCount = 15;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKwikiUnit* create(const char* layoutFile, eng::Vec2 position,
                                            const sReport& report);

    ~DKwikiUnit() override;

    // eng::Node
    /// Empties the window and tells the owner once more that it closed.
    void onExit() override;

    // DKccsUi
    void onInit() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;

    /// Fills the slots from `page` on and moves `page` past them; nothing when
    /// `page` lies outside the list. With no zombie met, says so.
    void changePage();
    void attachUnitSpr(const sUnitdef* def, eng::Widget* slot, int index);
    void showDesc(int unitId, eng::Widget* button);
    /// The root's touch listener; nothing to do.
    void onBackTouch(eng::Ref* sender, int event);

    int getPage() const { return page; }
    const std::vector<sUnitdef*>& getUnitDefs() const { return unitDefs; }
    const std::vector<eng::Widget*>& getSlotBtns() const { return slotBtns; }
    eng::Widget* getCursor() const { return cursor; }

protected:
    DKwikiUnit();

private:
    eng::Widget* cursor = nullptr;       // the layout's, or null
    std::int32_t page = 0;               // index in unitDefs of the next zombie to place
    std::vector<sUnitdef*> unitDefs;     // owned by the game data
    std::vector<eng::Widget*> slotBtns;  // the layout's
    // The base forgets its report once it has closed; leaving the stage
    // reports again.
    sReport leaveReport;
};
