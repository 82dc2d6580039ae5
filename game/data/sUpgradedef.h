#pragma once

#include <map>

/// The player's tower upgrades: ids g * 100 + level for the groups g = 1 gun,
/// 2 molotov, 3 barracks, 4 mine tower and the levels 1 to 5, bought with
/// stars strictly in order. The profile owns one and saves `states`.
class sUpgradedef {
public:
    /// Results of setUpgradeState.
    static constexpr int kBought = 2;
    static constexpr int kRefunded = 1;
    static constexpr int kNotEnoughPoints = -1;
    static constexpr int kNotAllowed = -2;

    sUpgradedef() = default;
    sUpgradedef(const sUpgradedef&) = default;
    sUpgradedef& operator=(const sUpgradedef&) = default;
    virtual ~sUpgradedef() = default;

    /// All 20 upgrades unowned; `points` is the counter paid from and refunded
    /// to (borrowed; it must outlive this record or be replaced).
    void init(int* points);
    /// The star cost of ids 101..405 with a level of 1 to 5; 0 for any other id.
    static int getCost(int id);
    /// 1 owned, 0 not (a missing id is entered as 0).
    int getUpgradeState(int id);
    /// True when id is a first level or the level below is owned.
    bool checkPrev(int id);
    /// False only when the level above is owned.
    bool checkNext(int id);
    /// Buys id, or refunds it when owned, `buyOnly` is false and it is the
    /// highest owned level: kBought, kRefunded, kNotEnoughPoints or kNotAllowed.
    int setUpgradeState(int id, bool buyOnly);
    /// Marks every upgrade unowned; returns the cost of those that were owned
    /// (nothing is refunded).
    int resetUprade();
    /// resetUprade, with its sum added to the counter (capped at INT_MAX);
    /// returns the new counter value.
    int resetUpradePoint();

    int* points = nullptr;
    std::map<int, int> states;  // upgrade id -> 1 owned, 0 not owned
};
