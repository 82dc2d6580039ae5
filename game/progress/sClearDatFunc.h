#pragma once

/// One stage's best star grade per difficulty (0 Normal, 1 Easy, 2 Hard), each
/// 0 to 3, and its packing into the stored clear data: units Normal, tens Easy,
/// hundreds Hard.
struct sClearDatFunc {
    static constexpr int kNormal = 0;
    static constexpr int kEasy = 1;
    static constexpr int kHard = 2;

    sClearDatFunc() = default;
    /// Splits stored clear data into its three digits.
    explicit sClearDatFunc(int clearData);

    int getCleardat() const { return stars[0] + stars[1] * 10 + stars[2] * 100; }
    /// Ranks the hardest difficulty won: Hard 30 + stars, Normal 20 + stars,
    /// Easy 10 + stars, 0 when never won.
    int getMostDifficultyGrade() const;

    int stars[3] = {};
};
