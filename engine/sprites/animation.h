#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/sprites/sprite_frame.h"

namespace eng {

/// A list of sprite frames shown one after another, each for `delayUnits`
/// times the animation's delay per unit. Played by the Animate action; by
/// default it plays once and the sprite keeps showing the last frame.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits = 1;
    };
    /// Finds a frame by name; nullptr when it does not exist.
    using FrameLookup = std::function<SpriteFrame*(const std::string& name)>;

    /// Highest frame number tried by `createWithNumberedFrames` ("%.4i").
    static constexpr int kMaxNumberedFrames = 9999;

    /// No frames yet. Autoreleased.
    [[nodiscard]] static Animation* create();
    /// One unit per frame; null frames are skipped. Autoreleased.
    [[nodiscard]] static Animation* create(const std::vector<SpriteFrame*>& frames,
                                           float delayPerUnit, unsigned loops = 1);
    /// Frames "<name>_0001.png", "<name>_0002.png", … found through `lookup`,
    /// stopping at the first number that is missing. nullptr when not even
    /// the first frame exists.
    [[nodiscard]] static Animation* createWithNumberedFrames(std::string_view name,
                                                             float delayPerUnit,
                                                             const FrameLookup& lookup);
    /// "<name>_%.4i.png" for `number`.
    static std::string numberedFrameName(std::string_view name, int number);

    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    const std::vector<Frame>& getFrames() const { return m_frames; }

    /// Seconds per delay unit.
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    float getTotalDelayUnits() const;
    /// Seconds of one loop.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }

    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    /// When set, the sprite gets back the frame it had before the animation.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

private:
    Animation();

    std::vector<Frame> m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace eng
