/*
 * Gathers a frame's triangles into commands, stamping them with the clip on top of the stack at
 * the time of the call. Clearing only resets the used count; startCommand then recycles old
 * entries along with their vertex buffers.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::addTriangles(const Texture* texture, BlendFunc blend,
                            std::span<const DrawVertex> vertices)
{
    if (vertices.empty()) {
        return;
    }
    const bool clipped = !m_clips.empty();
    const Rect clip = clipped ? m_clips.back() : Rect{};
    // Only the latest command may be extended: joining an earlier one would draw these triangles
    // beneath whatever came between.
    DrawCommand* last = m_used > 0 ? &m_commands[m_used - 1] : nullptr;
    if (!last || last->texture != texture || !(last->blend == blend) ||
        last->clipped != clipped || !(last->clip == clip)) {
        last = &startCommand(texture, blend, clipped, clip);
    }
    last->vertices.insert(last->vertices.end(), vertices.begin(), vertices.end());
}

DrawCommand& DrawList::startCommand(const Texture* texture, BlendFunc blend, bool clipped,
                                    const Rect& clip)
{
    if (m_used == m_commands.size()) {
        m_commands.emplace_back();
    }
    DrawCommand& command = m_commands[m_used++];
    command.texture = texture;
    command.blend = blend;
    command.clipped = clipped;
    command.clip = clip;
    // A recycled entry still holds old vertices; this drops them but keeps the capacity.
    command.vertices.clear();
    return command;
}

void DrawList::addQuad(const Texture* texture, BlendFunc blend, const DrawVertex (&c)[4])
{
    // Both triangles share the diagonal from bottom-left to top-right.
    const DrawVertex triangles[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    addTriangles(texture, blend, triangles);
}

void DrawList::pushClip(const Rect& sceneRect)
{
    Rect clip = sceneRect;
    if (!m_clips.empty()) {
        const Rect& outer = m_clips.back();
        const float minX = std::max(outer.getMinX(), clip.getMinX());
        const float minY = std::max(outer.getMinY(), clip.getMinY());
        const float maxX = std::min(outer.getMaxX(), clip.getMaxX());
        const float maxY = std::min(outer.getMaxY(), clip.getMaxY());
        // Clips that do not overlap become zero-sized, not negative: 0..10 with 20..30 gives width
        // max(0, 10 − 20) = 0. The result is still pushed, so pops stay matched.
        clip = Rect{minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
    }
    m_clips.push_back(clip);
}

void DrawList::popClip()
{
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
}

std::size_t DrawList::getTriangleCount() const
{
    std::size_t count = 0;
    for (const auto& command : getCommands()) {
        count += command.vertices.size() / 3;
    }
    return count;
}

void DrawList::clear()
{
    m_used = 0;
    m_clips.clear();
}

}  // namespace eng
