#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

/// The statistics of one unit: name, walking figure, six stat buttons (a tap
/// names the stat), the ability line and the description. Its button shows
/// the next unit of the queue, or closes the window when there is none.
/// Modal while on the stage; closes with the result `TAG_UNIT_INFO_CLOSED`.
class DKunitInfo : public DKccsUi {
public:
    static constexpr int TAG_NEXT = 66016;
    static constexpr int TAG_HP = 66027;
    static constexpr int TAG_DEF_P = 66033;
    static constexpr int TAG_DEF_M = 66035;
    static constexpr int TAG_DMG = 66037;
    static constexpr int TAG_SPD = 66039;
    static constexpr int TAG_DMG_B = 66041;
    /// Tag of the figure in "Image_listback".
    static constexpr int TAG_FIGURE = 3131331;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKunitInfo* create(const char* layoutFile, eng::Vec2 position,
                                            const sReport& report);

    ~DKunitInfo() override;

    // DKccsUi
    void onInit() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;

    /// The next unit: the last id of the queue (taken off it), or without a
    /// queue `unitId` once. Ids without a definition are passed over. True
    /// when a unit was shown.
    bool showNextUnitInfo();
    /// False, with nothing changed, for an id without a definition.
    bool updateUnitInfo(int unitId);
    /// A pop with `text` above `position` ("Image_listback" coordinates).
    void showStatDesc(const char* text, eng::Vec2 position);

    /// The ids still to show, last first; not owned, and it must outlive the
    /// window or be cleared. nullptr: show `unitId` only.
    void setUnitQueue(std::vector<int>* queue) { unitQueue = queue; }
    std::vector<int>* getUnitQueue() const { return unitQueue; }
    void setUnitId(int id) { unitId = id; }
    int getUnitId() const { return unitId; }

protected:
    DKunitInfo();

private:
    std::vector<int>* unitQueue = nullptr;
    std::int32_t unitId = -1;  // -1 once shown
};
