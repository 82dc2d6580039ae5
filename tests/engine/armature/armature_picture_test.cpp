/*
 * Renders three copies of a zombie armature, each paused at a different frame of its attack, and
 * checks single pixels of the picture. Solid-colour sprite frames are registered under the skin
 * names first, then the armature description goes through the JSON writer into the cache, and each
 * armature is created from there by name. The colours tell which part covers a pixel, so skeleton,
 * pose and drawing are tested together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/formats/armature_json.h"
#include "engine/render/offscreen_picture.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

const eng::Color4B kSkin{120, 180, 90, 255};
const eng::Color4B kShirt{90, 70, 140, 255};
const eng::Color4B kTrousers{70, 60, 50, 255};

void addPart(const char* name, int w, int h, eng::Color4B colour)
{
    auto* frame = eng::SpriteFrame::createWithTexture(test::makeSolidTexture(w, h, colour));
    eng::SpriteFrameCache::get()->addSpriteFrame(frame, name);
}

// The rest transform is relative to the parent bone, and the anchor is the point of the skin that
// sits on the bone: the top for a leg, the left edge for an arm.
eng::ArmatureBoneDescription bone(const char* name, const char* parent, eng::ArmatureTransform rest,
                                  const char* skin, float w, float h, eng::Vec2 anchor, int z = 0)
{
    eng::ArmatureBoneDescription b;
    b.name = name;
    b.parent = parent;
    b.rest = rest;
    b.z = z;
    eng::ArmatureDisplayDescription d;
    d.name = skin;
    d.width = w;
    d.height = h;
    d.anchor = anchor;
    b.displays = {d};
    return b;
}

eng::ArmatureKeyFrame key(int frame, float rotation, std::string event = {})
{
    eng::ArmatureKeyFrame k;
    k.frame = frame;
    k.pose.rotation = rotation;
    k.event = std::move(event);
    return k;
}

// A zombie standing on its feet: trunk, head, two legs and a two-part arm
// that swings down in "attack".
eng::ArmatureDescription zombie()
{
    eng::ArmatureDescription d;
    const eng::Vec2 top{0.5f, 1};
    const eng::Vec2 bottom{0.5f, 0};
    const eng::Vec2 shoulder{0, 0.5f};
    d.bones = {
        bone("root", "", {0, 0, 0, 1, 1}, "legs_pivot.png", 1, 1, bottom),
        bone("leg_l", "root", {-8, 40, 6, 1, 1}, "leg.png", 10, 40, top, -1),
        bone("leg_r", "root", {8, 40, -6, 1, 1}, "leg.png", 10, 40, top, -1),
        bone("trunk", "root", {0, 36, 0, 1, 1}, "trunk.png", 34, 48, bottom),
        bone("head", "trunk", {0, 48, -8, 1, 1}, "head.png", 30, 30, bottom, 1),
        bone("arm", "trunk", {12, 40, 0, 1, 1}, "upper_arm.png", 26, 9, shoulder, 2),
        bone("forearm", "arm", {24, 0, 0, 1, 1}, "forearm.png", 24, 8, shoulder),
    };
    eng::ArmatureMovementDescription attack;
    attack.name = "attack";
    attack.frames = 30;
    // Frame 10 lies half-way between the first two keys: the arm is at (-60 + 40) / 2 = -10
    // degrees, nearly level. The forearm's own angle is added to that of the arm.
    attack.timelines = {{"arm", {key(0, -60), key(20, 40, "atk"), key(30, 0)}},
                        {"forearm", {key(0, -30), key(20, 10), key(30, 0)}}};
    d.movements = {attack};
    return d;
}

}  // namespace

TEST(ArmaturePicture, AZombieCaughtMidSwingAtThreeMomentsOfItsAttack)
{
    test::HeadlessApp app({360, 200});
    // The bone helper gives each bone a skin, so the root gets a single transparent pixel that
    // leaves no mark in the picture.
    addPart("legs_pivot.png", 1, 1, {0, 0, 0, 0});
    addPart("leg.png", 10, 40, kTrousers);
    addPart("trunk.png", 34, 48, kShirt);
    addPart("head.png", 30, 30, kSkin);
    addPart("upper_arm.png", 26, 9, kShirt);
    addPart("forearm.png", 24, 8, kSkin);
    ASSERT_TRUE(eng::ArmatureDataCache::get()->addArmatureFromMemory(
        "unitccs/picture_zombie.ExportJson", eng::writeArmatureJson(zombie())));

    // Drawn behind the armatures; its colour is what a pixel shows where no part covers it.
    app.scene().addChild(eng::LayerColor::create({60, 50, 40, 255}), -1);
    const int frames[3] = {0, 10, 20};
    for (int i = 0; i < 3; ++i) {
        eng::Armature* armature = eng::Armature::create("picture_zombie");
        ASSERT_NE(armature, nullptr);
        armature->setPosition(70 + 110 * static_cast<float>(i), 20);
        armature->setScale(1.2f);
        app.scene().addChild(armature);
        armature->getAnimation()->play("attack");
        armature->getAnimation()->gotoAndPause(frames[i]);
    }
    // The armatures are paused, so this step leaves their chosen frames alone.
    app.step(1.0f / 60);

    auto picture = test::renderScene(app.director(), eng::Color4B::Black);
    const std::string path = app.writableDir() + "armature_pose.png";
    ASSERT_TRUE(picture->savePng(path));
    std::error_code ec;
    // With an error code the copy does not throw, and the result is not checked: the test does not
    // depend on the picture reaching that folder.
    std::filesystem::copy_file(path, test::reviewPicturePath("armature_pose.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);

    // Every zombie's shirt shows at its trunk, 60 units above its feet.
    for (int i = 0; i < 3; ++i) {
        // Pixel rows count from the top: 200 high, feet at 20, and 60 units * scale 1.2 = 72 above
        // them. The trunk spans 36 to 84 units, so this is well inside it.
        const int x = 70 + 110 * i;
        EXPECT_EQ(test::unpack(picture->getPixel(x, 200 - 20 - 72)), kShirt) << i;
    }
    // Two arm lengths out from the shoulder: the nearly level arm of frame 10
    // is there, the raised arm of frame 0 is not.
    EXPECT_EQ(test::unpack(picture->getPixel(110 + 108, 85)), kShirt);
    // The same 38 pixels right of the feet as in the check above (70 + 38 here, 180 + 38 there),
    // so the only difference is the angle of the arm.
    EXPECT_EQ(test::unpack(picture->getPixel(108, 85)), (eng::Color4B{60, 50, 40, 255}));
}
