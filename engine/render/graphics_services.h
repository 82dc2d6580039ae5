#pragma once

#include <memory>

namespace eng {

class AnimationCache;
class ArmatureDataCache;
class FontCache;
class SpriteFrameCache;
class TextureCache;

/// The caches behind pictures and text: textures, sprite frames, frame
/// animations, armature descriptions and fonts. Whoever runs the engine (the app, a test) owns one;
/// while it lives, each cache's `get()` reaches it. Created in that order and
/// destroyed in reverse, so nothing outlives what it points into.
class GraphicsServices {
public:
    GraphicsServices();
    ~GraphicsServices();
    GraphicsServices(const GraphicsServices&) = delete;
    GraphicsServices& operator=(const GraphicsServices&) = delete;

    TextureCache& getTextureCache() { return *m_textures; }
    SpriteFrameCache& getSpriteFrameCache() { return *m_spriteFrames; }
    AnimationCache& getAnimationCache() { return *m_animations; }
    ArmatureDataCache& getArmatureDataCache() { return *m_armatures; }
    FontCache& getFontCache() { return *m_fonts; }

private:
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<SpriteFrameCache> m_spriteFrames;
    std::unique_ptr<AnimationCache> m_animations;
    std::unique_ptr<ArmatureDataCache> m_armatures;
    std::unique_ptr<FontCache> m_fonts;
};

}  // namespace eng
