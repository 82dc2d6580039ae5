#pragma once

/// The buff a hero (or a hero costume) gives the tower it is mounted on.
struct sHeroTowerdef {
    void set(const sHeroTowerdef& other) { *this = other; }
    /// Adds the three factors of `other`; `id` and `exfire` stay.
    void add(const sHeroTowerdef& other);
    /// True when all three factors are below 0.01.
    bool isNoBuff() const;

    int id = 0;
    int exfire = 0;            // bullet id of the hero's extra shot
    float firerate_ex = 0.0f;  // 1.0: unchanged
    float range_ex = 0.0f;     // added range
    float power_ex = 0.0f;     // 1.0: unchanged
};
