/*
 * Builds the caches that pictures and text draw on and tears them down in a fixed order, textures
 * first to come and last to go.
 */
#include "engine/render/graphics_services.h"

#include "engine/armature/armature_data_cache.h"
#include "engine/labels/font_cache.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"

namespace eng {

GraphicsServices::GraphicsServices()
    : m_textures(std::make_unique<TextureCache>()),
      m_spriteFrames(std::make_unique<SpriteFrameCache>()),
      m_animations(std::make_unique<AnimationCache>()),
      m_armatures(std::make_unique<ArmatureDataCache>()),
      m_fonts(std::make_unique<FontCache>())
{
}

// Each cache is reset by hand, so the order holds whatever order the members are declared in.
GraphicsServices::~GraphicsServices()
{
    // Reverse order: fonts and animations hold frames and textures.
    m_fonts.reset();
    m_armatures.reset();
    m_animations.reset();
    m_spriteFrames.reset();
    m_textures.reset();
}

}  // namespace eng
