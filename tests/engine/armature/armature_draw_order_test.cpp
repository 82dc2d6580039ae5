// What an armature emits, quad by quad: which skin, in which order, with which
// colour and blend, and the exact vertex bytes. The expected lines were taken
// from the engine as it drew armatures through one node per joint, bone and
// display, so the way bones are walked may change but not what they emit.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/bone.h"
#include "engine/director/director.h"
#include "engine/formats/armature_json.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "tests/support/headless_app.h"
#include "tests/support/picture.h"

namespace {

// Taken from the node-per-joint walk (see the file comment).
const char* const kExpected = R"(frame 0
rig_tail 255,255,255,242
rig_back 255,255,255,255
rig_body 255,255,255,255
rig_head_a 255,255,255,255
rig_disc 255,255,255,255
rig_star 255,255,255,255
rig_right 255,255,255,255
rig_left 255,255,255,255
hash 9356180124369722544
frame 3
rig_tail 255,255,255,204
rig_back 255,255,255,255
rig_body 255,255,255,255
rig_head_a 255,255,255,255
rig_disc 255,255,255,255
rig_star 255,255,255,255
rig_right 255,255,255,255
rig_left 255,255,255,255
hash 940727562134336056
frame 6
rig_tail 200,100,50,117
rig_back 200,100,50,180
rig_body 200,100,50,180
rig_head_a 78,100,50,180
rig_star 200,100,50,180
rig_disc 200,100,50,180
rig_right 200,100,50,64
rig_left 200,100,50,180
hash 665205825514988855
frame 9
rig_extra 255,255,255,255
rig_tail 200,100,50,90
rig_back 200,100,50,180
rig_body 200,100,50,180
rig_head_a 78,100,50,180
rig_star 200,100,50,180
rig_disc 200,100,50,180
rig_left 200,100,50,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
rig_right 200,100,50,64
rig_extra 255,255,255,255
hash 12372909333153148844
frame 12
rig_extra 255,255,255,255
rig_tail 200,100,50,90
rig_back 200,100,50,180
rig_body 200,100,50,180
rig_head_a 78,100,50,180
rig_extra 255,255,255,255
rig_right 200,100,50,64
rig_extra 255,255,255,255
hash 6251528250141946724
frame 15
rig_extra 255,255,255,255
rig_tail 200,100,50,90
rig_back 200,100,50,180
rig_body 200,100,50,180
rig_head_b 78,100,50,180
rig_extra 255,255,255,255
rig_right 200,100,50,64
rig_extra 255,255,255,255
hash 16260810883248272730
frame 18
rig_extra 255,255,255,255
rig_tail 200,100,50,90
rig_back 200,100,50,180
rig_body 200,100,50,180
rig_head_b 78,100,50,180
rig_hat 200,100,50,180
rig_left 200,100,50,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
rig_right 200,100,50,64
rig_extra 255,255,255,255
hash 7667595616615965577
frame 21
rig_extra 255,255,255,255
rig_tail 200,100,50,90 add
rig_back 200,100,50,180
rig_body 200,100,50,180
rig_head_b 78,100,50,180
rig_hat 200,100,50,180
rig_extra 255,255,255,255
rig_right 200,100,50,64
rig_left 200,100,50,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
hash 14436004205735980162
frame 24
rig_extra 255,255,255,255
rig_tail 255,255,255,90 add
rig_back 255,255,255,180
rig_body 255,255,255,180
rig_star 255,255,255,180
rig_disc 255,255,255,180
rig_extra 255,255,255,255
rig_right 255,255,255,64
rig_left 255,255,255,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
hash 12863083627758541940
frame 27
rig_extra 255,255,255,255
rig_extra 255,255,255,90
rig_back 255,255,255,180
rig_body 255,255,255,180
rig_disc 255,255,255,180
rig_star 255,255,255,180
rig_left 255,255,255,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
hash 1120918092762373540
frame 30
rig_extra 255,255,255,255
rig_extra 255,255,255,171
rig_back 255,255,255,180
rig_body 255,255,255,180
rig_head_a 100,255,255,180
rig_disc 255,255,255,180
rig_star 255,255,255,180
rig_left 255,255,255,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
hash 437014241192491205
frame 31
rig_extra 255,255,255,255
rig_back 255,255,255,180
rig_body 255,255,255,180
rig_head_a 100,255,255,180
rig_disc 255,255,255,180
rig_star 255,255,255,180
rig_extra 255,255,255,255
rig_right 255,255,255,64
rig_left 255,255,255,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
hash 4166212422958963022
frame 33
rig_extra 255,255,255,255
rig_back 255,255,255,180
rig_body 255,255,255,180
rig_head_a 100,255,255,180
rig_star 255,255,255,180
rig_disc 255,255,255,180
rig_extra 255,255,255,255
rig_right 255,255,255,64
rig_left 255,255,255,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
hash 17626144561276535636
frame 36
rig_extra 255,255,255,255
rig_back 255,255,255,180
rig_body 255,255,255,180
rig_head_a 100,255,255,180
rig_star 255,255,255,180
rig_disc 255,255,255,180
rig_extra 255,255,255,255
rig_right 255,255,255,64
rig_left 255,255,255,180
rig_extra 255,255,255,255
rig_extra 255,255,255,255
hash 12030382785639027884
)";

// SetUp makes one texture per name, and the position in this list sets its size: entry i is 6 + i
// by 8 + i pixels, so inserting or reordering names changes the vertex hashes. Neither description
// uses rig_extra, so a rig_extra line comes from something the test itself added or swapped in.
const char* const kSkins[] = {"rig_body", "rig_back", "rig_left", "rig_right", "rig_head_a",
                              "rig_head_b", "rig_tail", "rig_disc", "rig_star", "rig_extra",
                              "rig_hat"};

// The offset of (1, -2) and the turn of 5 degrees are not neutral, so a walk that dropped a
// display's own transform would move the vertices and change the hash.
eng::ArmatureDisplayDescription skin(const char* name, eng::Vec2 anchor = {0.5f, 0.5f})
{
    eng::ArmatureDisplayDescription d;
    d.name = name;
    d.anchor = anchor;
    d.transform = {1, -2, 5, 1, 1};
    return d;
}

// The rest transform reads x, y, rotation in degrees, scale x, scale y. An empty parent name makes
// a top-level bone; otherwise z places the bone among the children of its parent bone, and a
// negative z draws it before the parent's own display.
eng::ArmatureBoneDescription bone(const char* name, const char* parent,
                                  eng::ArmatureTransform rest, int z,
                                  std::vector<eng::ArmatureDisplayDescription> displays)
{
    eng::ArmatureBoneDescription b;
    b.name = name;
    b.parent = parent;
    b.rest = rest;
    b.z = z;
    b.displays = std::move(displays);
    return b;
}

// Fields other than the frame keep the description's defaults, so callers set just what a key is
// about.
eng::ArmatureKeyFrame key(int frame)
{
    eng::ArmatureKeyFrame k;
    k.frame = frame;
    return k;
}

// A small badge shown inside the rig: a disc with a star whose z key puts
// it behind the disc half-way through its spin.
eng::ArmatureDescription badge()
{
    eng::ArmatureDescription d;
    d.bones = {bone("disc", "", {0, 0, 0, 1, 1}, 0, {skin("rig_disc")}),
               bone("star", "disc", {3, 1, 0, 1, 1}, 1, {skin("rig_star")})};
    eng::ArmatureMovementDescription spin;
    spin.name = "spin";
    spin.frames = 12;
    spin.loop = true;
    auto turned = key(12);
    // The star's bone hangs from the disc's, so this turn of 90 degrees over 12 frames carries the
    // star around with it.
    turned.pose.rotation = 90;
    auto behind = key(5);
    // Without tweening the star's z holds at 1 for badge frames 0 to 4 and at -1 from frame 5
    // until the loop returns to 0. Being a child of the disc bone, it is drawn after the disc's
    // skin in the first stretch and before it in the second.
    behind.z = -1;
    behind.tween = false;
    auto front = key(0);
    front.z = 1;
    front.tween = false;
    spin.timelines = {{"disc", {key(0), turned}}, {"star", {front, behind}}};
    d.movements = {spin};
    return d;
}

// Bones of every z relation: behind the root's display (negative z), level
// with it (drawn after it), above it, and two that swap places by z keys.
// The head swaps skins by keys and wears the badge armature on its hat bone;
// the tail fades and turns additive.
eng::ArmatureDescription rig()
{
    eng::ArmatureDescription d;
    eng::ArmatureDisplayDescription nested;
    // This kind of display names another registered armature instead of a sprite frame, so
    // rig_badge must be in the cache before the rig is created.
    nested.kind = eng::ArmatureDisplayKind::Armature;
    nested.name = "rig_badge";
    nested.transform = {0, 4, 0, 0.5f, 0.5f};
    d.bones = {
        bone("root", "", {0, 0, 0, 1, 1}, 0, {skin("rig_body", {0.5f, 0})}),
        bone("back", "root", {-6, 20, 10, 1, 1}, -1, {skin("rig_back")}),
        bone("left", "root", {-8, 12, -20, 1, 1}, 2, {skin("rig_left")}),
        bone("right", "root", {8, 12, 20, 1.2f, 0.8f}, 1, {skin("rig_right")}),
        bone("head", "root", {0, 30, 0, 1, 1}, 0, {skin("rig_head_a"), skin("rig_head_b")}),
        bone("hat", "head", {0, 8, 0, 1, 1}, 0, {nested, skin("rig_hat")}),
        bone("tail", "root", {0, 2, 180, 1, 1}, -2, {skin("rig_tail")}),
    };
    eng::ArmatureMovementDescription act;
    act.name = "act";
    act.frames = 30;
    act.loop = true;
    // The root's x scale tweens towards 1.1 while bones below it are turned, which shears their
    // quads. Adding up angles and scales separately would not give these vertices; the full
    // transforms have to be multiplied.
    auto leaning = key(30);
    leaning.pose.rotation = 20;
    leaning.pose.scaleX = 1.1f;
    // The bone left stands at z 2. This key lifts right above it and the one at frame 20 brings it
    // below again, so left is emitted first at frame 9 of the run and right first at frame 21.
    auto rightUp = key(10);
    rightUp.z = 3;
    auto rightDown = key(20);
    rightDown.z = 1;
    auto headA = key(0);
    headA.display = 0;
    auto headB = key(15);
    headB.display = 1;
    // An index of -1 shows no display, yet the bone stays in the tree: at frame 24 of the run the
    // head's skin is missing while the badge on its child bone hat is still emitted.
    auto headNone = key(25);
    headNone.display = -1;
    // Opacity tweens from 255 to 128 over ten frames, 12.7 per frame. One step in, it is 242.3,
    // which is the 242 of the tail's first expected line; four steps in, it is 204.2, the 204 at
    // frame 3.
    auto tailFaded = key(10);
    tailFaded.opacity = 128;
    auto tailAdditive = key(20);
    tailAdditive.opacity = 128;
    tailAdditive.blend = eng::BlendFunc::Additive;
    // With tweening off, the offset of -3 holds from frame 8 until the key at 16 instead of
    // sliding back towards zero.
    auto leftOut = key(8);
    leftOut.pose.x = -3;
    leftOut.tween = false;
    act.timelines = {{"root", {key(0), leaning}},
                     {"right", {key(0), rightUp, rightDown}},
                     {"head", {headA, headB, headNone}},
                     {"tail", {key(0), tailFaded, tailAdditive}},
                     {"left", {key(0), leftOut, key(16)}}};
    d.movements = {act};
    return d;
}

// Turns a draw list into text that can be compared. Textures are recognised by address, so names
// has to be filled with the very textures the sprites use before record is called; a texture that
// is not in the map is written as a question mark.
struct Recorder {
    std::map<const eng::Texture*, std::string> names;

    /// One line per quad: skin, colour and blend; then a hash of every vertex byte.
    std::vector<std::string> record(const eng::DrawList& list) const
    {
        std::vector<std::string> lines;
        std::uint64_t hash = 1469598103934665603ull;
        for (const eng::DrawCommand& command : list.getCommands()) {
            const auto name = names.find(command.texture);
            // A quad is six consecutive vertices, two triangles, and a command may hold several
            // quads. The first vertex's colour stands for the whole quad.
            for (std::size_t v = 0; v + 6 <= command.vertices.size(); v += 6) {
                const eng::Color4B c = command.vertices[v].color;
                std::string line = name == names.end() ? "?" : name->second;
                line += " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                        std::to_string(c.b) + "," + std::to_string(c.a);
                // Only the additive blend is marked; a quad with another blend reads like an
                // ordinary one.
                if (command.blend == eng::BlendFunc::Additive) {
                    line += " add";
                }
                lines.push_back(line);
            }
            // The hash runs on across commands, so it depends on the order and the exact float
            // bits of positions and texture coordinates but not on how quads are grouped into
            // commands. Colour is left to the text lines. The multiplication wraps around, which
            // is well defined for unsigned integers.
            for (const eng::DrawVertex& vertex : command.vertices) {
                unsigned char bytes[sizeof(float) * 4];
                std::memcpy(bytes, &vertex.position, sizeof(float) * 2);
                std::memcpy(bytes + sizeof(float) * 2, &vertex.uv, sizeof(float) * 2);
                for (unsigned char b : bytes) {
                    hash = (hash ^ b) * 1099511628211ull;
                }
            }
        }
        lines.push_back("hash " + std::to_string(hash));
        return lines;
    }
};

/// What a plain walk of the nodes emits (bones at their cached transform,
/// which is exact while their own placement is neutral): the reference for
/// changes made straight to the nodes under an armature.
void referenceWalk(const eng::Node& node, const eng::AffineTransform& parentToWorld,
                   eng::DrawList& list)
{
    // An invisible node takes its whole subtree with it, not just its own quad.
    if (!node.isVisible()) {
        return;
    }
    // Multiplied from the root downwards. The hash compares float bits, so grouping the products
    // differently could round differently and report a mismatch that cannot be seen on screen.
    const eng::AffineTransform t = parentToWorld * node.getNodeToParentTransform();
    const auto& children = node.getChildrenInDrawOrder();
    std::size_t i = 0;
    // The children come sorted by z, so the loop can stop at the first one that is not negative.
    // The index is kept, and the loop after the node's own quad carries on from there, so each
    // child is visited once.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        referenceWalk(*children[i], t, list);
    }
    eng::Sprite::Emission e;
    // A node that is no sprite, or a sprite with nothing to emit, adds no quad, but its children
    // are still walked.
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node); sprite && sprite->getEmission(e)) {
        eng::DrawVertex corners[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = {t.apply(e.quad.position[k]), e.quad.uv[k], e.color};
        }
        list.addQuad(e.texture, e.blend, corners);
    }
    for (; i < children.size(); ++i) {
        referenceWalk(*children[i], t, list);
    }
}

// Each line, the last included, ends in a newline, as the expected text does; a plain separator
// between lines would break the comparison.
std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& line : lines) {
        s += line + "\n";
    }
    return s;
}

// Puts the rig, with the badge running on its hat bone, into a scene and lets a test read back
// what one draw emits. Both movements start in SetUp, so a test's first step already moves them
// from frame 0 to frame 1. A failed assertion in SetUp keeps the test body from running, so tests
// can use both armature pointers unchecked.
class ArmatureDrawOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        int size = 6;
        for (const char* name : kSkins) {
            eng::Texture* texture = test::makeSolidTexture(size, size + 2, {200, 200, 200, 255});
            recorder.names[texture] = name;
            eng::SpriteFrameCache::get()->addSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture), std::string(name) + ".png");
            ++size;
        }
        // Skins are named without the extension in the descriptions above.
        auto withPng = [](eng::ArmatureDescription d) {
            // Only sprite displays get the ending. The nested display must keep the bare name
            // rig_badge, since that is the name the badge is registered under.
            for (auto& b : d.bones) {
                for (auto& display : b.displays) {
                    if (display.kind == eng::ArmatureDisplayKind::Sprite) {
                        display.name += ".png";
                    }
                }
            }
            return d;
        };
        auto* cache = eng::ArmatureDataCache::get();
        // Both descriptions go through the JSON writer and reader, so the expected output also
        // depends on every field surviving that trip.
        ASSERT_TRUE(cache->addArmatureFromMemory("units/rig_badge.ExportJson",
                                                 eng::writeArmatureJson(withPng(badge()))));
        ASSERT_TRUE(cache->addArmatureFromMemory("units/rig.ExportJson",
                                                 eng::writeArmatureJson(withPng(rig()))));
        armature = eng::Armature::create("rig");
        ASSERT_NE(armature, nullptr);
        armature->setPosition(100, 60);
        armature->setRotation(-15);
        app.scene().addChild(armature);
        armature->getAnimation()->play("act");
        auto* hat = armature->getBone("hat");
        ASSERT_NE(hat, nullptr);
        // The badge is display 0 of the hat bone, shown from the start, and was built together
        // with the rig. Its movement is separate from the rig's and has to be started on its own.
        badgeArmature = dynamic_cast<eng::Armature*>(hat->getDisplayNode());
        ASSERT_NE(badgeArmature, nullptr);
        badgeArmature->getAnimation()->play("spin");
    }

    // Clears the shared list first, so the result covers just this one draw. Call it after a step;
    // it does not advance time itself.
    std::vector<std::string> emit()
    {
        list.clear();
        app.director().drawScene(list);
        return recorder.record(list);
    }

    // Gives a new sprite on each call, because a node can have only one parent.
    eng::Sprite* extra() const
    {
        return eng::Sprite::createWithSpriteFrameName("rig_extra.png");
    }

    // Declared first and so destroyed last: the other members and SetUp rely on the caches and the
    // scene that exist while the app does.
    test::HeadlessApp app{{240, 160}};
    Recorder recorder;
    eng::DrawList list;
    // Not owning pointers. The scene holds the rig, and the hat bone's display list holds the
    // badge, even while another display is shown in its place.
    eng::Armature* armature = nullptr;
    eng::Armature* badgeArmature = nullptr;
};

// Each moment of one run: the z keys, display keys, fades and blends of the
// movement, nested playback, and what game code does to bones meanwhile.
TEST_F(ArmatureDrawOrder, EmitsWhatTheNodeWalkEmittedFrameByFrame)
{
    std::vector<std::string> frames;
    // Each round changes the nodes first, then steps, then draws, so at round n the rig has taken
    // n + 1 steps. Round 30 is therefore step 31, which is frame 1 of the second loop: the tail is
    // back at 242, and 242 × 180 / 255 gives the 171 in the expected text.
    for (int frame = 0; frame <= 36; ++frame) {
        switch (frame) {
        case 4:  // game code places a bone on top of its pose, as a landing mine does
            // Every other bone hangs from root and moves along. None of this shows in the text
            // lines, only in the hash. While a bone is placed like this, referenceWalk would not
            // be a valid reference.
            armature->getBone("root")->setScale(1.3f);
            armature->getBone("root")->setRotation(10);
            armature->getBone("root")->setPosition(3, 4);
            break;
        case 6:  // tints: the armature's, a bone's own, and opacity
            armature->setColor({200, 100, 50});
            armature->setOpacity(180);
            // Colours multiply along the chain: red is 100 × 200 / 255 = 78, the 78 of the head's
            // lines, while green and blue stay at the armature's 100 and 50.
            armature->getBone("head")->setColor({100, 255, 255});
            // Opacity multiplies too: 90 × 180 / 255 is 63.5, expected as 64.
            armature->getBone("right")->setOpacity(90);
            break;
        case 9:  // nodes added by game code, around and among the bones
            // The z values pin the order around a bone's skin: -1 comes just before right's skin,
            // 0 just after left's, 1 on the armature after the whole rig and -5 before it. These
            // nodes stay at 255,255,255,255, as the armature's tint does not reach children added
            // by hand.
            armature->getBone("right")->addChild(extra(), -1);
            armature->getBone("left")->addChild(extra(), 0);
            armature->addChild(extra(), 1);
            armature->addChild(extra(), -5);
            break;
        case 12:
            // Hiding takes the subtree along: the sprite added under left vanishes too, leaving
            // three rig_extra lines at frame 12 where frame 9 has four.
            armature->getBone("left")->setVisible(false);
            armature->getBone("hat")->setVisible(false);
            break;
        case 14:
            armature->getBone("root")->setScale(1.0f);
            armature->getBone("root")->setRotation(0);
            armature->getBone("root")->setPosition(0, 0);
            break;
        case 18:
            armature->getBone("left")->setVisible(true);
            armature->getBone("hat")->setVisible(true);
            armature->getBone("hat")->changeDisplayWithIndex(1, true);
            break;
        case 22:
            // The badge kept running while hat was merely hidden, but stood still while display 1
            // was shown. It took 18 steps before round 18 and 3 more by round 24, 21 in all, which
            // is frame 9 of its 12, so the star is emitted before the disc there.
            armature->getBone("hat")->changeDisplayWithIndex(0, true);
            // The green does not come through: the badge's skins are expected as 255,255,255 at
            // frame 24.
            badgeArmature->setColor({0, 255, 0});
            armature->setColor(eng::Color3B::White);
            break;
        case 27:  // a display replaced under a bone, as towers swap muzzle flashes
            // Index 0 is taken, so rig_tail is replaced for good. Unlike a child added by hand, a
            // display takes the bone's opacity: 128 × 180 / 255 gives the 90 at frame 27.
            armature->getBone("tail")->addDisplay(extra(), 0);
            armature->getBone("tail")->changeDisplayWithIndex(0, true);
            armature->getBone("right")->setVisible(false);
            break;
        case 31:
            // The replacement was the tail's only display, so the bone emits nothing from here to
            // the end.
            armature->getBone("tail")->removeDisplay(0);
            armature->getBone("right")->setVisible(true);
            break;
        default:
            break;
        }
        app.step(1.0f / 60);
        // Round 31 is recorded as well, so that the changes made in it are seen at once and not
        // first at 33.
        if (frame % 3 == 0 || frame == 31) {
            frames.push_back("frame " + std::to_string(frame) + "\n" + joined(emit()));
        }
    }
    const std::string all = [&] {
        std::string s;
        for (const auto& f : frames) {
            s += f;
        }
        return s;
    }();
    EXPECT_EQ(all, kExpected);
}

// Game code may change a skin, or what hangs under a bone, through the nodes
// themselves; each change shows from the next frame on, as the node walk shows it.
TEST_F(ArmatureDrawOrder, ChangesMadeStraightToTheNodesShowAsTheNodeWalkShowsThem)
{
    // Taken before any change, because later entries swap or detach what the bones show.
    auto* body = dynamic_cast<eng::Sprite*>(armature->getBone("root")->getDisplayNode());
    auto* back = dynamic_cast<eng::Sprite*>(armature->getBone("back")->getDisplayNode());
    ASSERT_NE(body, nullptr);
    ASSERT_NE(back, nullptr);
    // Filled in by the entry that adds the child. The lambdas capture it by reference, so the
    // entries after that one see the new node; they must not be moved ahead of it.
    eng::Sprite* attached = nullptr;
    // The changes pile up and are never undone as a whole, so the order counts: body, for one, can
    // be reordered under root only before it is removed. No entry may place, turn or scale a bone
    // itself, since referenceWalk is exact only while bones are neutral.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"skin hidden", [&] { back->setVisible(false); }},
        {"skin shown", [&] { back->setVisible(true); }},
        {"skin tinted", [&] { body->setColor({10, 20, 30}); }},
        {"skin faded", [&] { body->setOpacity(40); }},
        {"skin moved", [&] { body->setPosition(5, 7); }},
        {"skin turned", [&] { body->setRotation(33); }},
        {"skin scaled", [&] { body->setScale(0.5f, 2); }},
        {"skin anchored", [&] { body->setAnchorPoint({0, 1}); }},
        {"skin's picture", [&] { body->setSpriteFrameByName("rig_extra.png"); }},
        {"skin's blend", [&] { body->setBlendFunc(eng::BlendFunc::Additive); }},
        {"skin's rectangle", [&] { body->setTextureRect({{1, 1}, {3, 4}}); }},
        {"child on a skin", [&] { attached = extra(); back->addChild(attached, -1); }},
        {"the child moved", [&] { attached->setPosition(2, 2); }},
        {"the child hidden", [&] { attached->setVisible(false); }},
        {"child gone", [&] { attached->removeFromParent(); }},
        {"bone hidden", [&] { armature->getBone("head")->setVisible(false); }},
        {"bone shown", [&] { armature->getBone("head")->setVisible(true); }},
        {"bone reordered", [&] { armature->getBone("left")->setLocalZOrder(-3); }},
        {"skin reordered", [&] { armature->getBone("root")->reorderChild(body, 1); }},
        {"skin removed", [&] { body->removeFromParent(); }},
        {"armature hidden", [&] { armature->setVisible(false); }},
        {"armature shown", [&] { armature->setVisible(true); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // One step per change, 23 in all, which stays within the 30 frames of act.
        app.step(1.0f / 60);
        const std::vector<std::string> emitted = emit();
        // The engine's output is already text at this point, so the same list can be reused for
        // the reference.
        list.clear();
        referenceWalk(app.scene(), eng::AffineTransform{}, list);
        EXPECT_EQ(joined(emitted), joined(recorder.record(list))) << what;
    }
}

}  // namespace
