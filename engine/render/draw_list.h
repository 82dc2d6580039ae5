#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"

namespace eng {

class Texture;

/// One corner of a triangle: scene-space position, texture coordinates in 0..1
/// (top-left origin) and a colour that multiplies the texel.
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

/// A run of triangles that share a texture, a blend function and a clip.
/// `texture` is borrowed for the frame; nullptr draws flat colour.
struct DrawCommand {
    const Texture* texture = nullptr;
    BlendFunc blend;
    bool clipped = false;
    Rect clip;  // scene space, valid when `clipped`
    std::vector<DrawVertex> vertices;  // three per triangle
};

/// What the scene graph emits for one frame, in drawing order. Backends consume it.
/// `clear()` keeps the storage, so a list reused frame after frame stops allocating.
class DrawList {
public:
    /// Appends triangles (three vertices each), merging with the previous
    /// command when texture, blend and clip are the same.
    void addTriangles(const Texture* texture, BlendFunc blend,
                      std::span<const DrawVertex> vertices);
    /// A textured quad: corners in the order bottom-left, bottom-right, top-right, top-left.
    void addQuad(const Texture* texture, BlendFunc blend, const DrawVertex (&corners)[4]);

    /// Clips everything added until the matching pop; nested clips intersect.
    void pushClip(const Rect& sceneRect);
    void popClip();

    std::span<const DrawCommand> getCommands() const { return {m_commands.data(), m_used}; }
    std::size_t getTriangleCount() const;
    void clear();

private:
    DrawCommand& startCommand(const Texture* texture, BlendFunc blend, bool clipped,
                              const Rect& clip);

    std::vector<DrawCommand> m_commands;  // the first m_used are this frame's; the rest are spare
    std::size_t m_used = 0;
    std::vector<Rect> m_clips;
};

}  // namespace eng
