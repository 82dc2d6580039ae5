#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vec2.h"
#include "game/shell/DKccsUi.h"

namespace eng {
class Button;
class Text;
class Widget;
}  // namespace eng

/// The upgrade tree: five star-bought levels for each of the four tower
/// kinds (button tags 101-105 ... 401-405) and the base-camp levels, which
/// are the items 8002-8005 replacing one another in equipment slot 0.
///
/// Buying takes two taps: the first selects a level (cursor and its
/// description), the second on the same button buys it. A tap on the
/// background clears the selection. The reset button refunds every tree
/// level and gives back every base-camp level above the first. Each change
/// goes to the profile at once and is reported to the owner with the window
/// as sender and its tag set to the event; closing saves the profile.
class DKupgradeTower : public DKccsUi {
public:
    /// Own tag while reporting: a tree or base-camp level was bought.
    static constexpr int TAG_UPGRADE_BOUGHT = 80010;
    /// Own tag while reporting: every upgrade was refunded.
    static constexpr int TAG_UPGRADES_RESET = 80012;
    /// The layout's reset button.
    static constexpr int TAG_RESET_UPGRADES = 65609;
    /// The description pop, a child of the window.
    static constexpr int TAG_DESC_POP = 80013;
    /// The children added to every level button.
    static constexpr int TAG_OWNED_MARK = 10001;
    static constexpr int TAG_PRICE_TAG = 10002;
    static constexpr int TAG_PRICE_TEXT = 10003;

    /// Autoreleased; nullptr when the window cannot be initialised.
    [[nodiscard]] static DKupgradeTower* create(const char* layoutFile, eng::Vec2 position,
                                                const sReport& report);

    ~DKupgradeTower() override;

    // DKccsUi
    void onClose() override;
    /// The base click, then the released level and reset buttons.
    void onUiControl(int type, int event, eng::Widget* widget) override;
    void onInit() override;

    /// The second tap on a level: buys it when it can be bought.
    void upgradeTower(eng::Button* button);
    /// Buys the base-camp level of the button when it is the next one.
    void onBaseCampClick(eng::Button* button);
    /// The description of level `id` in a pop beside `button`.
    void showDesc(int id, eng::Widget* button);
    /// The error sound and a toast at `button` saying why its level cannot
    /// be bought (nothing for an owned one).
    void showNoMoney(eng::Widget* button);
    /// The last line of a level's bubble: "Tap again to buy", why it cannot
    /// be bought yet (the level before it, or "Not enough stars (need N)"),
    /// or nothing once owned.
    static std::string buyHint(int id);
    /// Reports with the own tag set to `tag` for the call, then the sale sound.
    void reportUpgraded(int tag);
    void updatePointStr();
    /// Colours, owned marks and prices of every level from the profile.
    void updateUpgradeState();
    /// Adds the hidden owned mark, price tag and (for a price of 0 or more)
    /// price text to a level button.
    void addPriceTag(eng::Widget* button, int price);
    /// The upgrade description for tree levels, the item description for
    /// base-camp levels; may be null. Valid until the next description is built.
    const char* getItemDesc(int id);
    /// The root's touch listener: a release clears the selection and closes
    /// the description.
    void onBackTouch(eng::Ref* sender, int event);

    int getSelectedId() const { return selectedId; }
    eng::Widget* getCursor() const { return cursor; }

protected:
    DKupgradeTower();

private:
    /// Reports with the own tag set to `tag` for the call.
    void reportWithTag(int tag);
    eng::Widget* levelButton(int id) const;

    eng::Text* pointLabel = nullptr;  // a descendant of the root, or null
    eng::Widget* cursor = nullptr;    // a descendant of the root, or null
    std::int32_t selectedId = -1;
};
