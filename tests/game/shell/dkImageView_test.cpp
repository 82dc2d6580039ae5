/*
 * Runs dkCreateImageView against a headless engine whose asset root is a temporary folder, filled
 * by each case with just the pictures it needs. The first case reads size, position, anchor and
 * nine-slice flag back from the widget. The second asks for a picture that does not exist and
 * expects a widget of zero size, still placed where it was asked to be, rather than null.
 */
#include "game/shell/dkImageView.h"

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_platform.h"
#include "engine/ui/image_view.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

TEST(dkCreateImageView, ShowsThePictureAtItsSizeAndPlacesItByTheAnchor)
{
    // Declared before the app so that it is destroyed after it; the asset root exists for the
    // app's whole life.
    test::TempAssetDir assets;
    ASSERT_TRUE(test::writeSolidPng(assets, "ui/button_scale9.png", 30, 20, {255, 0, 0, 255}));
    test::HeadlessApp app({64, 64}, assets.path());

    eng::ImageView* plain = dkCreateImageView("ui/button_scale9.png", {10, 12}, {0.5f, 0.5f}, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), (eng::Size{30, 20}));
    EXPECT_EQ(plain->getPosition(), (eng::Vec2{10, 12}));
    EXPECT_EQ(plain->getAnchorPoint(), (eng::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(plain->isScale9Enabled());

    eng::ImageView* sliced = dkCreateImageView("ui/button_scale9.png", {}, {0, 0}, true);
    ASSERT_NE(sliced, nullptr);
    EXPECT_TRUE(sliced->isScale9Enabled());
    sliced->setContentSize({100, 64});  // nine-slice pictures stretch to any size
    EXPECT_EQ(sliced->getContentSize(), (eng::Size{100, 64}));
}

TEST(dkCreateImageView, AMissingPictureGivesAnEmptyImageSoTheWindowStillOpens)
{
    test::TempAssetDir assets;
    test::HeadlessApp app({64, 64}, assets.path());
    app.platform().setEchoMessageBoxes(false);
    eng::ImageView* view = dkCreateImageView("ui/nothing.png", {1, 2}, {0, 1}, true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), (eng::Size{}));
    EXPECT_EQ(view->getPosition(), (eng::Vec2{1, 2}));
}
