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
    if (m_commands.empty() || m_commands.back().texture != texture ||
        !(m_commands.back().blend == blend) || m_commands.back().clipped != clipped ||
        !(m_commands.back().clip == clip)) {
        m_commands.push_back(DrawCommand{texture, blend, clipped, clip, {}});
    }
    auto& out = m_commands.back().vertices;
    out.insert(out.end(), vertices.begin(), vertices.end());
}

void DrawList::addQuad(const Texture* texture, BlendFunc blend, const DrawVertex (&c)[4])
{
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
    for (const auto& command : m_commands) {
        count += command.vertices.size() / 3;
    }
    return count;
}

void DrawList::clear()
{
    m_commands.clear();
    m_clips.clear();
}

}  // namespace eng
