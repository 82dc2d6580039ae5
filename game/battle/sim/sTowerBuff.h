#pragma once

/// The buff a mounted hero gives its tower. With no hero every factor is
/// 1.0; the range addend is 1.0 too, so an unbuffed tower reaches one unit
/// beyond its table range.
struct sTowerBuff {
    /// Back to the unbuffed values.
    void init()
    {
        fireRateMul = 1.0f;
        rangeAdd = 1.0f;
        damageMul = 1.0f;
    }

    // Keep this order: the record is read as three floats in a row.
    float fireRateMul = 1.0f;  // the attack interval is divided by it
    float rangeAdd = 1.0f;     // added to the definition's range
    float damageMul = 1.0f;    // multiplies projectile damage when above 1
};
