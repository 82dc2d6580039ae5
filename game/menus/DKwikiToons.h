#pragma once

#include <array>
#include <string>

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

/// The cartoon page of the encyclopedia: one button per cartoon; those not
/// seen yet are dark with a padlock, and a tap on one says which stage
/// unlocks it; a tap plays the others again.
class DKwikiToons : public DKccsUi {
public:
    /// Buttons 1001 to 1007 play cartoons 1 to 7.
    static constexpr int kFirstCartoonTag = 1001;
    static constexpr int kCartoonCount = 7;
    /// Tag of the cartoon viewer this page opens.
    static constexpr int TAG_CARTOON_VIEW = 21033;
    /// The padlock on a locked button, and the pop saying what unlocks it.
    static constexpr int kTagLock = 21034;
    static constexpr int kTagLockedPop = 21035;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKwikiToons* create(const char* layoutFile, eng::Vec2 position,
                                             const sReport& report);

    ~DKwikiToons() override;

    // eng::Node
    /// Empties the window and tells the owner once more that it closed.
    void onExit() override;

    // DKccsUi
    void onInit() override;
    void onUiControl(int type, int event, eng::Widget* widget) override;

    /// Plays cartoon tag - 1000; tags for other numbers than 1 to 7 do nothing.
    void showDesc(int tag, eng::Widget* button);
    /// What unlocks a cartoon: "Clear WellMart 5\nto unlock this cutscene";
    /// empty for a number that is no cartoon.
    static std::string lockedReason(int cartoon);
    /// The viewer's report; nothing to do.
    void onSubWindowBtn(eng::Ref* sender);

protected:
    DKwikiToons();

private:
    void showLockedReason(int cartoon, eng::Widget* button);

    std::array<bool, kCartoonCount + 1> locked{};  // by cartoon number

    // The base forgets its report once it has closed; leaving the stage
    // reports again.
    sReport leaveReport;
};
