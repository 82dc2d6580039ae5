#pragma once

/// Launch record of a projectile: changes the damage record the bullet
/// builds from its definition. `kind` 1 multiplies the damage by `value`,
/// 4 and 5 mark the air strike's special hits, 8 fixes the damage at
/// `value`; every other kind changes nothing.
struct sBulletBuf {
    void init()
    {
        kind = 0;
        value = 0.0f;
    }

    int kind = 0;
    float value = 0.0f;
};
