/*
 * Builds frame lists for animations, either from given frames or by looking up numbered names
 * until one is missing. Both routes end in addSpriteFrame, which drops null frames and holds a
 * reference to the others. Total length is counted in delay units, which the delay per unit turns
 * into seconds.
 */
#include "engine/sprites/animation.h"

#include <cstdio>

namespace eng {

Animation::Animation() = default;

Animation::~Animation() = default;

Animation* Animation::create()
{
    return createAutoreleased(new Animation, [](Animation&) { return true; });
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops)
{
    return createAutoreleased(new Animation, [&](Animation& a) {
        for (SpriteFrame* frame : frames) {
            a.addSpriteFrame(frame);
        }
        a.m_delayPerUnit = delayPerUnit;
        a.m_loops = loops;
        return true;
    });
}

std::string Animation::numberedFrameName(std::string_view name, int number)
{
    // Pads to at least four digits, so 7 gives "_0007.png"; the highest number tried, 9999, needs
    // 9 characters and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "_%.4i.png", number);
    return std::string(name) + digits;
}

Animation* Animation::createWithNumberedFrames(std::string_view name, float delayPerUnit,
                                               const FrameLookup& lookup)
{
    if (!lookup) {
        return nullptr;
    }
    std::vector<SpriteFrame*> frames;
    // The first gap ends the animation, even if later numbers exist.
    for (int number = 1; number <= kMaxNumberedFrames; ++number) {
        SpriteFrame* frame = lookup(numberedFrameName(name, number));
        if (!frame) {
            break;
        }
        frames.push_back(frame);
    }
    if (frames.empty()) {
        return nullptr;
    }
    return create(frames, delayPerUnit, 1);
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    if (frame) {
        m_frames.push_back(Frame{RefPtr<SpriteFrame>(frame), delayUnits});
    }
}

float Animation::getTotalDelayUnits() const
{
    // Summed anew on each call, so frames added later count; an empty animation gives 0.
    float total = 0;
    for (const Frame& frame : m_frames) {
        total += frame.delayUnits;
    }
    return total;
}

}  // namespace eng
