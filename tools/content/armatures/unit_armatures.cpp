/*
 * Turns a name into a jointed figure: lookOf supplies the look, part() wraps it into painters for
 * the textures, bones hang those textures on a tree under "root", and the movement helpers then
 * key the bones by name. Key and event calls belong to the movement opened by the last
 * beginMovement, so their order matters. A key is an offset from the bone's rest pose, read as x,
 * y, rotation and two scales, so {} means the rest pose; a number after it is the opacity. Looping
 * movements end on the pose they began with, which hides the seam.
 */
#include "tools/content/armatures/unit_armatures.h"

#include <cmath>

#include "tools/content/armatures/figure_painter.h"

namespace content {

namespace {

// Scene units of a figure at scale 1; the game's reach and hit tests assume
// units about 40-60 wide, so these stay close to that.
struct Proportions {
    float legW = 10, legH = 20;
    float torsoW = 24, torsoH = 26;
    float headW = 22, headH = 22;
    float armW = 9, armH = 22;
};

// Rounds to whole pixels but not below 2, so a thin part of a small figure still gets a texture
// with some area: 0.9 rounds to 1 and comes out as 2.
int px(float v) { return std::max(2, static_cast<int>(std::lround(v))); }

TexturePainter part(const FigureLook& look, FigurePart which)
{
    // The lambda keeps its own copy of the look, so the painter stays valid after the caller's
    // local FigureLook is gone.
    return [look, which](cairo_t* cr, int w, int h) { paintFigurePart(cr, w, h, look, which); };
}

// Bones shared by every figure: root, legs, torso, head, both arms and the
// fire points "atk" (front hand) and "atk2" (back hand).
struct Skeleton {
    float hip;       // height of the hips above the ground
    float shoulder;  // height of the shoulders above the hips
    float reach;     // arm rest rotation: zombies reach forward
};

Skeleton buildFigure(ArmatureArt& art, const FigureLook& look)
{
    const float s = static_cast<float>(look.scale);
    Proportions p;
    // Only the torso takes bodyWidth. Its height stays, so the shoulders and head of a broad
    // figure sit as high as those of a slim one.
    p.torsoW *= static_cast<float>(look.bodyWidth);
    const bool crawler = look.build == Build::Crawler;
    const bool bird = look.build == Build::Bird;
    const float legH = crawler ? 6 : p.legH;
    const std::string leg =
        art.addTexture(px(p.legW * s), px(legH * s), part(look, FigurePart::Leg));
    const std::string torso =
        art.addTexture(px(p.torsoW * s), px(p.torsoH * s), part(look, FigurePart::Torso));
    const std::string head =
        art.addTexture(px(p.headW * s), px(p.headH * s), part(look, FigurePart::Head));
    const FigurePart arm = bird ? FigurePart::Wing : FigurePart::FrontArm;
    const FigurePart backArm = bird ? FigurePart::Wing : FigurePart::BackArm;
    const float armW = bird ? 14 : p.armW;
    const float armH = bird ? 26 : p.armH;
    const std::string front = art.addTexture(px(armW * s), px(armH * s), part(look, arm));
    const std::string back = art.addTexture(px(armW * s), px(armH * s), part(look, backArm));

    // Birds fly above the road; crawlers drag themselves along it.
    const float hip = bird ? 34 * s : legH * s;
    // At scale 1 an upright figure gets a hip height of 20 and a shoulder height of 26 * 0.82 =
    // 21.3; the sunken movements derive their depth from these two.
    Skeleton skeleton{hip, p.torsoH * s * 0.82f, look.zombie ? -80.0f : -20.0f};
    art.addBone("root", "", {}, 0);
    // The leg is anchored at its top edge and hangs from the hip. With 20 units of leg at hip
    // height 20 the foot ends exactly on the ground; a change to only one of them lifts or buries
    // it.
    art.addBone("leg_b", "root", {-3 * s, hip}, -2, leg, p.legW * s, legH * s, 0.5f, 1.0f);
    art.addBone("leg_f", "root", {3 * s, hip}, 1, leg, p.legW * s, legH * s, 0.5f, 1.0f);
    art.addBone("body", "root", {0, hip, crawler ? 65.0f : (look.zombie ? 8.0f : 0.0f)}, 0, torso,
                p.torsoW * s, p.torsoH * s, 0.5f, 0.0f);
    art.addBone("head", "body", {1 * s, p.torsoH * s * 0.92f, crawler ? -55.0f : 0.0f}, 1, head,
                p.headW * s, p.headH * s, 0.5f, 0.12f);
    // Ten degrees off the front arm, so the two arms don't cover each other at rest.
    art.addBone("arm_b", "body", {-2 * s, skeleton.shoulder, skeleton.reach + 10}, -1, back,
                armW * s, armH * s, 0.5f, 0.92f);
    art.addBone("arm_f", "body", {3 * s, skeleton.shoulder, skeleton.reach}, 2, front, armW * s,
                armH * s, 0.5f, 0.92f);
    // The fire points are children of the arms and swing with them. They sit near the hand end, 22
    // * 0.9 = 19.8 units from the shoulder at scale 1.
    art.addBone("atk", "arm_f", {0, -armH * s * 0.9f}, 0);
    art.addBone("atk2", "arm_b", {0, -armH * s * 0.9f}, 0);
    // The bone is hidden, not left out, because walk() keys "leg_b" for birds too.
    if (bird) {
        art.hideBone("leg_b");
    }
    return skeleton;
}

void walk(ArmatureArt& art, const FigureLook& look)
{
    // Zombies take 48 frames for a cycle that others finish in 36.
    const int f = look.zombie ? 48 : 36;
    art.beginMovement("walk", f, true);
    const float swing = look.build == Build::Bird ? 0 : 28;
    const float flap = look.build == Build::Bird ? 40 : 10;
    for (int i = 0; i <= 4; ++i) {
        const int frame = f * i / 4;
        // Phase runs 1, 0, -1, 0, 1 over the five keys, on frames 0, 9, 18, 27 and 36 of a
        // 36-frame walk. Opposite limbs get opposite signs, and the body rises 1.5 on the odd
        // keys, when the legs pass each other.
        const float phase = (i % 2 == 0) ? (i % 4 == 0 ? 1.0f : -1.0f) : 0.0f;
        art.key("leg_f", frame, {0, 0, swing * phase});
        art.key("leg_b", frame, {0, 0, -swing * phase});
        art.key("arm_f", frame, {0, 0, flap * phase});
        art.key("arm_b", frame, {0, 0, -flap * phase});
        art.key("body", frame, {0, (i % 2) ? 1.5f : 0.0f, look.zombie ? 3 * phase : 0});
        art.key("head", frame, {0, 0, look.zombie ? -6 * phase : 0});
    }
}

void stand(ArmatureArt& art)
{
    art.beginMovement("stand", 60, true);
    art.key("body", 0, {});
    art.key("body", 30, {0, 1, 2});
    art.key("body", 60, {});
    art.key("head", 0, {});
    art.key("head", 30, {0, 0, -4});
    art.key("head", 60, {});
}

// A wind-up, a strike on frame `hit` and a recovery; the event sits on the
// fire point bone, which has no keys of its own.
void strike(ArmatureArt& art, const std::string& name, const std::string& arm,
            const std::string& point, bool withEvent, float lunge)
{
    const int frames = 30;
    // The arm turns relative to its rest angle: a zombie's front arm rests at -80, winds up to
    // -150 by frame 12 and comes down to -40 on the hit. The lunge peaks on the same frame, so the
    // event falls at full reach.
    const int hit = 20;
    art.beginMovement(name, frames, false);
    art.key(arm, 0, {});
    art.key(arm, 12, {0, 0, -70});
    art.key(arm, hit, {0, 0, 40});
    art.key(arm, frames, {});
    art.key("body", 0, {});
    art.key("body", hit, {lunge, 0, 8});
    art.key("body", frames, {});
    if (withEvent) {
        art.event(point, hit, "atk");
    }
}

void spawnIn(ArmatureArt& art)
{
    art.beginMovement("spawn", 30, false);
    // Only the root is keyed, so the whole figure rises, stretches slightly past full height at
    // frame 20 and settles. The last key returns to rest, ready for the next movement.
    art.key("root", 0, {0, -30, 0, 1, 0.3f}, 0);
    art.key("root", 20, {0, 3, 0, 1, 1.1f}, 255);
    art.key("root", 30, {});
}

// Keys nothing but "root", which is why the wall, with no limbs, can share it. Opacity reaches 0
// on the last frame, so the figure ends invisible.
void die(ArmatureArt& art)
{
    art.beginMovement("dead", 30, false);
    art.key("root", 0, {});
    art.key("root", 20, {0, 0, 85}, 200);
    art.key("root", 30, {0, -4, 90}, 0);
}

void blink(ArmatureArt& art)
{
    art.beginMovement("blink_out", 20, false);
    art.key("root", 0, {});
    art.key("root", 20, {0, 10, 0, 0.2f, 1.6f}, 0);
    art.beginMovement("blink_in", 20, false);
    // Same pose and opacity as the end of blink_out, so the two join without a visible jump.
    art.key("root", 0, {0, 10, 0, 0.2f, 1.6f}, 0);
    art.key("root", 20, {});
}

// Burrowed: sunk into the ground up to the eyes, only a mound moving.
void sunken(ArmatureArt& art, float depth)
{
    // The sunken pose, -depth at opacity 120, is the shared joint of these movements: in_sunken
    // ends on it, out_sunken starts from it, and the walk and attacks begin and end there. Change
    // it in one place and the figure jumps between movements.
    art.beginMovement("in_sunken", 24, false);
    art.key("root", 0, {});
    art.key("root", 24, {0, -depth, 0, 1.2f, 1}, 120);
    art.beginMovement("out_sunken", 24, false);
    art.key("root", 0, {0, -depth, 0, 1.2f, 1}, 120);
    art.key("root", 24, {});
    art.beginMovement("walk_sunken", 40, true);
    art.key("root", 0, {0, -depth, 0, 1.2f, 1}, 120);
    art.key("root", 20, {0, -depth + 2, 0, 1.25f, 1}, 120);
    art.key("root", 40, {0, -depth, 0, 1.2f, 1}, 120);
    // Both attacks rise 8 units, move 4 forward and fire from "atk", even attack2_sunken. Their
    // event does not depend on attackEvent.
    for (const char* name : {"attack_sunken", "attack2_sunken"}) {
        art.beginMovement(name, 30, false);
        art.key("root", 0, {0, -depth, 0, 1.2f, 1}, 120);
        art.key("root", 20, {4, -depth + 8, 0, 1.2f, 1}, 200);
        art.key("root", 30, {0, -depth, 0, 1.2f, 1}, 120);
        art.event("atk", 20, "atk");
    }
}

}  // namespace

ArmatureArt makeUnitArmature(const std::string& name, const UnitMoves& moves)
{
    ArmatureArt art(name);
    const FigureLook look = lookOf(name);
    // A wall has one body picture and no arms, so it returns early without "attack2" or "atk2";
    // the ranged, blink and sunken flags have no effect on it.
    if (look.build == Build::Wall) {
        const std::string wall = art.addTexture(52, 40, part(look, FigurePart::Wall));
        art.addBone("root", "", {}, 0);
        art.addBone("body", "root", {}, 0, wall, 52, 40, 0.5f, 0.0f);
        art.addBone("atk", "root", {20, 20}, 0);
        art.beginMovement("walk", 30, true);
        art.key("body", 0, {});
        art.key("body", 15, {0, 1});
        art.key("body", 30, {});
        art.beginMovement("stand", 30, true);
        art.key("body", 0, {});
        art.beginMovement("attack", 30, false);
        art.key("body", 0, {});
        art.key("body", 20, {3, 0, 4});
        art.key("body", 30, {});
        if (moves.attackEvent) {
            art.event("atk", 20, "atk");
        }
        art.beginMovement("spawn", 20, false);
        art.key("body", 0, {0, 30}, 0);
        art.key("body", 20, {});
        die(art);
        return art;
    }
    const Skeleton skeleton = buildFigure(art, look);
    walk(art, look);
    stand(art);
    const float lunge = 4 * static_cast<float>(look.scale);
    strike(art, "attack", "arm_f", "atk", moves.attackEvent, lunge);
    strike(art, "attack2", "arm_b", "atk2", moves.attackEvent, lunge);
    // The shot has its event regardless of attackEvent, and a lunge of 0 keeps the shooter's body
    // from stepping forward.
    if (moves.ranged) {
        strike(art, "attack_r", "arm_f", "atk", true, 0);
    }
    spawnIn(art);
    die(art);
    if (moves.blink) {
        blink(art);
    }
    if (moves.sunken) {
        // Hips plus most of the shoulder height: 20 + 21.3 * 0.8 is about 37 units at scale 1,
        // which leaves the head showing.
        sunken(art, skeleton.hip + skeleton.shoulder * 0.8f);
    }
    return art;
}

ArmatureArt makeHeroMountArmature(const std::string& name, const std::string& heroLook)
{
    ArmatureArt art(name);
    const FigureLook look = lookOf(heroLook);
    // The default proportions are used as they are: the look's scale and bodyWidth don't change a
    // mounted hero's size. There are no legs, and the torso stands directly on the root.
    Proportions p;
    const std::string torso =
        art.addTexture(px(p.torsoW), px(p.torsoH), part(look, FigurePart::Torso));
    const std::string head = art.addTexture(px(p.headW), px(p.headH), part(look, FigurePart::Head));
    const std::string arm =
        art.addTexture(px(p.armW), px(p.armH), part(look, FigurePart::FrontArm));
    art.addBone("root", "", {}, 0);
    art.addBone("body", "root", {}, 0, torso, p.torsoW, p.torsoH, 0.5f, 0.0f);
    art.addBone("head", "body", {1, p.torsoH * 0.92f}, 1, head, p.headW, p.headH, 0.5f, 0.12f);
    art.addBone("arm_f", "body", {3, p.torsoH * 0.8f, -90}, 2, arm, p.armW, p.armH, 0.5f, 0.92f);
    // The aim turns the gun arm: straight up for north, level for east, down for south.
    const struct {
        const char* name;
        float angle;
    } directions[] = {{"n", -180}, {"ne", -135}, {"e", -90}, {"se", -45}, {"s", 0}};
    for (const auto& d : directions) {
        art.beginMovement(d.name, 20, false);
        // North gives -180 + 90 = -90, east 0 and south 90. Added to the arm's rest angle of -90,
        // these restore the table's angles.
        const float turn = d.angle + 90;  // relative to the level rest pose
        art.key("arm_f", 0, {0, 0, turn});
        // The recoil: one unit back and six degrees of turn, gone again by frame 20.
        art.key("arm_f", 5, {-1, 0, turn - 6});
        art.key("arm_f", 20, {0, 0, turn});
        // The head follows a fifth of the way, at most 18 degrees for north or south.
        art.key("head", 0, {0, 0, turn * 0.2f});
    }
    return art;
}

ArmatureArt makeShopKeeperArmature()
{
    ArmatureArt art("ui_jimmy");
    FigureLook look = lookOf("ui_jimmy");
    // Set before buildFigure, so the textures themselves are made three times as large and not
    // merely stretched.
    look.scale = 3.0;
    buildFigure(art, look);
    const struct {
        const char* name;
        int frames;
        float armTurn;
        float bodyTurn;
    } moves[] = {{"idle1", 60, 10, 2},    {"idle2", 60, -30, -3}, {"idle3", 80, 20, 4},
                 {"change", 30, -120, 6}, {"buy1", 40, -150, -6}, {"show1", 40, -90, 0}};
    for (const auto& m : moves) {
        art.beginMovement(m.name, m.frames, false);
        art.key("arm_f", 0, {});
        // Each gesture peaks at half its length and returns to rest, so they can follow one
        // another in any order. For buy1 that is frame 20 with the arm turned by -150.
        art.key("arm_f", m.frames / 2, {0, 0, m.armTurn});
        art.key("arm_f", m.frames, {});
        art.key("body", 0, {});
        art.key("body", m.frames / 2, {0, 2, m.bodyTurn});
        art.key("body", m.frames, {});
    }
    return art;
}

}  // namespace content
