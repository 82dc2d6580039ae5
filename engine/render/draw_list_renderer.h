#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "engine/math/color.h"
#include "engine/math/size.h"

struct SDL_Renderer;

namespace eng {

class DrawList;
class Texture;

/// Draws a draw list through an SDL renderer with SDL_RenderGeometry: a
/// window renderer or a software renderer over a surface alike. Scene space
/// (y up) is mapped onto the renderer's output (y down), scaled from
/// `sceneSize` to the output size.
///
/// Blend functions: straight alpha, additive and premultiplied ("one",
/// one-minus-source-alpha). A renderer without custom blend modes (the
/// software one) draws the premultiplied kind in two passes: darken by the
/// source's alpha, then add the source's colour.
///
/// On a software renderer, textured triangles too large for its fixed-point
/// texture lookup are drawn as smaller pieces that cover the same pixels.
///
/// Each texture gets the renderer's own copy on first use, which the texture
/// frees when it dies; the renderer takes its copies back when it dies first.
class DrawListRenderer {
public:
    /// `renderer` is borrowed and must outlive this object.
    DrawListRenderer(SDL_Renderer* renderer, Size sceneSize);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    void setSceneSize(Size sceneSize) { m_sceneSize = sceneSize; }
    Size getSceneSize() const { return m_sceneSize; }

    /// Fills the whole output.
    void clear(const Color4B& color);
    /// Submits every command in order; the renderer may batch until presented.
    void draw(const DrawList& list);
    /// Draws the commands [first, last) of `list` only.
    void draw(const DrawList& list, std::size_t first, std::size_t last);
    /// Counts the texture copies dropped because their texture went away:
    /// while it stands still, a texture pointer seen before still means the
    /// same pixels.
    std::uint64_t getCopyReleases() const { return m_copyReleases; }

    /// Textures that have a copy in this renderer now.
    std::size_t getTextureCopyCount() const { return m_copies.size(); }

private:
    struct Copy;
    struct Scratch;

    Copy* copyFor(const Texture& texture);
    bool supportsCustomPremultiplied(Copy& copy);
    static void releaseCopy(void* owner, void* data);

    SDL_Renderer* m_renderer;
    Size m_sceneSize;
    std::unordered_set<const Texture*> m_copies;  // textures holding a copy made here
    std::unique_ptr<Scratch> m_scratch;  // vertex buffers reused from frame to frame
    int m_customPremultiplied = -1;  // -1 not yet known, 0 no, 1 yes
    bool m_softwareRaster = false;   // large textured triangles need splitting
    std::uint64_t m_copyReleases = 0;
};

}  // namespace eng
