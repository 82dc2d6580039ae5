#pragma once

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

/// The cartoon page of the encyclopedia: one button per cartoon; those not
/// seen yet are dark and locked, a tap plays the others again.
class DKwikiToons : public DKccsUi {
public:
    /// Buttons 1001 to 1007 play cartoons 1 to 7.
    static constexpr int kFirstCartoonTag = 1001;
    static constexpr int kCartoonCount = 7;
    /// Tag of the cartoon viewer this page opens.
    static constexpr int TAG_CARTOON_VIEW = 21033;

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
    /// The viewer's report; nothing to do.
    void onSubWindowBtn(eng::Ref* sender);

protected:
    DKwikiToons();

private:
    // The base forgets its report once it has closed; leaving the stage
    // reports again.
    sReport leaveReport;
};
