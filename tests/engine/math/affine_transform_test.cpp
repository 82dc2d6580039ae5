/*
 * Checks the 2D affine transform by sending known points, vectors and a rectangle through it and
 * comparing them with results worked out by hand.
 */
#include "engine/math/affine_transform.h"

#include <gtest/gtest.h>

namespace {

using eng::AffineTransform;
using eng::Rect;
using eng::Vec2;

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransform, ProductAppliesTheRightOperandFirst)
{
    const AffineTransform move = AffineTransform::translation(10, 20);
    const AffineTransform grow = AffineTransform::scale(2, 3);
    // Scaling first gives (2, 3) and the move then gives (12, 23). In the other order the move
    // gives (11, 21) and the scale (22, 63).
    expectNear((move * grow).apply(Vec2{1, 1}), Vec2{12, 23});
    expectNear((grow * move).apply(Vec2{1, 1}), Vec2{22, 63});
}

TEST(AffineTransform, VectorsIgnoreTheTranslation)
{
    const AffineTransform t{0, 1, -1, 0, 5, 7};  // a quarter turn, then a move
    expectNear(t.applyToVector(Vec2{1, 0}), Vec2{0, 1});
    expectNear(t.apply(Vec2{1, 0}), Vec2{5, 8});
}

TEST(AffineTransform, InvertedUndoesATurnScaleAndMove)
{
    // The right operand goes first, so points are moved, then scaled, then turned; 0.6 and 0.8
    // make a pure turn because 0.36 + 0.64 = 1.
    const AffineTransform t = AffineTransform{0.6f, 0.8f, -0.8f, 0.6f, 0, 0} *
                              AffineTransform::scale(2, 0.5f) *
                              AffineTransform::translation(-30, 12);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{3, -4}, Vec2{-250, 1000}}) {
        expectNear(t.inverted().apply(t.apply(p)), p);
    }
}

TEST(AffineTransform, ASingularTransformInvertsToTheIdentity)
{
    EXPECT_EQ(AffineTransform::scale(0, 1).inverted(), AffineTransform::identity());
    // The determinant is 1 × 4 - 2 × 2 = 0, so there is no inverse although no entry is zero.
    EXPECT_EQ((AffineTransform{1, 2, 2, 4, 3, 3}).inverted(), AffineTransform::identity());
}

TEST(AffineTransform, RectBoundsCoverEveryTurnedCorner)
{
    // A quarter turn maps (0..4, 0..2) onto (-2..0, 0..4), plus the move.
    const AffineTransform t{0, 1, -1, 0, 10, 0};
    const Rect r = t.apply(Rect{0, 0, 4, 2});
    EXPECT_NEAR(r.getMinX(), 8, 1e-4f);
    EXPECT_NEAR(r.getMaxX(), 10, 1e-4f);
    EXPECT_NEAR(r.getMinY(), 0, 1e-4f);
    EXPECT_NEAR(r.getMaxY(), 4, 1e-4f);
}

}  // namespace
