#include "engine/render/draw_list_renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/textures/texture.h"

namespace eng {

namespace {

enum class Mode { Blend, Add, Modulate, Premultiplied };

// A destination factor of One selects Add whatever the source factor is; pairs not recognised here
// fall back to Blend.
Mode modeFor(const BlendFunc& blend)
{
    if (blend.src == BlendFactor::One && blend.dst == BlendFactor::OneMinusSrcAlpha) {
        return Mode::Premultiplied;
    }
    if (blend.dst == BlendFactor::One) {
        return Mode::Add;
    }
    if (blend.src == BlendFactor::DstColor && blend.dst == BlendFactor::Zero) {
        return Mode::Modulate;
    }
    return Mode::Blend;
}

// Premultiplied shares Blend's result only to complete the switch: draw handles that mode
// separately and does not pass it here.
SDL_BlendMode sdlMode(Mode mode)
{
    switch (mode) {
    case Mode::Add: return SDL_BLENDMODE_ADD;
    case Mode::Modulate: return SDL_BLENDMODE_MOD;
    case Mode::Blend:
    case Mode::Premultiplied: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The source colour already contains its alpha, so its factor is One: the result is src + dst·(1 −
// a), for colour and alpha alike.
SDL_BlendMode premultipliedMode()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// SDL's software rasteriser multiplies one corner's texel coordinate by the
// triangle's doubled area in half-pixel units, in 32 bits. Past that its
// texture lookups wrap: part of the triangle samples texels outside its frame,
// or outside the texture. A small margin covers its rounding of the corners.
constexpr double kSoftwareTexelAreaLimit = 2147483647.0 * 0.95;
// Each level doubles the pieces, so one triangle becomes at most 2^16 = 65,536.
constexpr int kMaxBisections = 16;

double texelAreaProduct(const SDL_Vertex* v, float textureWidth, float textureHeight)
{
    const double ax = v[1].position.x - v[0].position.x;
    const double ay = v[1].position.y - v[0].position.y;
    const double bx = v[2].position.x - v[0].position.x;
    const double by = v[2].position.y - v[0].position.y;
    // The cross product is the doubled area in pixels; half-pixel units double both axes, hence
    // the factor 4.
    const double area = std::abs(ax * by - ay * bx) * 4;
    double texel = 0;
    for (int i = 0; i < 3; ++i) {
        texel = std::max({texel, std::abs(double{v[i].tex_coord.x} * textureWidth),
                          std::abs(double{v[i].tex_coord.y} * textureHeight)});
    }
    return area * (texel + 1);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b)
{
    // Symmetric in a and b, so both triangles on a shared edge split it at
    // the very same point and no crack opens between them.
    const auto half = [](std::uint8_t p, std::uint8_t q) {
        // Adding 1 rounds halves up: 0 and 255 give 128, in either order.
        return static_cast<std::uint8_t>((unsigned{p} + q + 1) / 2);
    };
    return SDL_Vertex{
        SDL_FPoint{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
        SDL_Color{half(a.color.r, b.color.r), half(a.color.g, b.color.g),
                  half(a.color.b, b.color.b), half(a.color.a, b.color.a)},
        SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

struct PieceRange {
    std::size_t begin;
    std::size_t end;
};

// Newest-vertex bisection to a uniform depth: `a`-`b` is the edge to split,
// and each half next splits an edge it shares with no sibling. Halves of a
// quad both start on their shared diagonal, so the pieces meet exactly.
void bisect(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
            const SDL_Vertex& peak, int depth)
{
    if (depth == 0) {
        out.insert(out.end(), {a, b, peak});
        return;
    }
    // The new midpoint becomes the peak of both halves, so the next cuts fall on the old edges
    // a–peak and peak–b. A depth of d yields 2^d triangles. Winding flips at each level, which
    // does not matter because SDL_RenderGeometry does no culling.
    const SDL_Vertex m = midpoint(a, b);
    bisect(out, a, peak, m, depth - 1);
    bisect(out, peak, b, m, depth - 1);
}

// Left squared, since the lengths are only compared with each other.
float lengthSquared(const SDL_Vertex& a, const SDL_Vertex& b)
{
    const float dx = b.position.x - a.position.x;
    const float dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

int bisectionsFor(const SDL_Vertex* v, float textureWidth, float textureHeight)
{
    double product = texelAreaProduct(v, textureWidth, textureHeight);
    int depth = 0;
    while (product > kSoftwareTexelAreaLimit && depth < kMaxBisections) {
        product /= 2;
        ++depth;
    }
    return depth;
}

bool samePlace(const SDL_Vertex& a, const SDL_Vertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

// The corner of `t` off the edge it shares with `u`; -1 when they share none.
int cornerOffSharedEdge(const SDL_Vertex* t, const SDL_Vertex* u)
{
    int off = -1;
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        if (samePlace(t[i], u[0]) || samePlace(t[i], u[1]) || samePlace(t[i], u[2])) {
            ++shared;
        } else {
            off = i;
        }
    }
    return shared == 2 ? off : -1;
}

int cornerOffLongestEdge(const SDL_Vertex* v)
{
    const float e01 = lengthSquared(v[0], v[1]);
    const float e12 = lengthSquared(v[1], v[2]);
    const float e20 = lengthSquared(v[2], v[0]);
    if (e01 >= e12 && e01 >= e20) {
        return 2;
    }
    return e12 >= e20 ? 0 : 1;
}

void bisectFrom(std::vector<SDL_Vertex>& out, const SDL_Vertex* v, int peak, int depth)
{
    bisect(out, v[(peak + 1) % 3], v[(peak + 2) % 3], v[peak], depth);
}

// Splits every triangle too large for the software rasteriser, starting on
// its longest edge. Two triangles in a row on a shared edge (a quad's
// halves) both start on that edge and go to the same depth, so it is cut at
// the same points on both sides. `pieces` gets the [begin, end) vertex
// ranges of `out` that are split pieces. False when nothing is split,
// leaving `out` and `pieces` unused.
bool splitForSoftware(const std::vector<SDL_Vertex>& in, float textureWidth, float textureHeight,
                      std::vector<SDL_Vertex>& out, std::vector<PieceRange>& pieces)
{
    bool any = false;
    for (std::size_t i = 0; i + 2 < in.size(); i += 3) {
        const SDL_Vertex* v = &in[i];
        const SDL_Vertex* next = i + 5 < in.size() ? v + 3 : nullptr;
        const int off = next ? cornerOffSharedEdge(v, next) : -1;
        const int nextOff = off >= 0 ? cornerOffSharedEdge(next, v) : -1;
        const bool pair = off >= 0 && nextOff >= 0;
        int depth = bisectionsFor(v, textureWidth, textureHeight);
        if (pair) {
            depth = std::max(depth, bisectionsFor(next, textureWidth, textureHeight));
        }
        if (depth == 0) {
            if (any) {
                out.insert(out.end(), v, v + 3);
            }
            continue;
        }
        if (!any) {
            out.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(i));
            pieces.clear();
            any = true;
        }
        const std::size_t begin = out.size();
        if (pair) {
            bisectFrom(out, v, off, depth);
            bisectFrom(out, next, nextOff, depth);
            i += 3;
        } else {
            bisectFrom(out, v, cornerOffLongestEdge(v), depth);
        }
        if (!pieces.empty() && pieces.back().end == begin) {
            pieces.back().end = out.size();
        } else {
            pieces.push_back({begin, out.size()});
        }
    }
    return any;
}

// Draws `vertices` as triangles, split pieces one by one: given two in a row
// that make an axis-aligned rectangle, SDL's software renderer blits that
// rectangle instead, truncating the blit's position and size apart, so it
// can end a pixel short of where the rasteriser starts the next piece and a
// line of background shows through along the split. Alone, every piece is
// rasterised, and rasterised pieces meet without a gap.
void renderTriangles(SDL_Renderer* renderer, SDL_Texture* texture,
                     const std::vector<SDL_Vertex>& vertices, const std::vector<PieceRange>& pieces)
{
    const auto render = [&](std::size_t begin, std::size_t end) {
        if (end > begin) {
            SDL_RenderGeometry(renderer, texture, &vertices[begin], static_cast<int>(end - begin),
                               nullptr, 0);
        }
    };
    std::size_t done = 0;
    for (const PieceRange& range : pieces) {
        render(done, range.begin);
        for (std::size_t i = range.begin; i + 2 < range.end; i += 3) {
            render(i, i + 3);
        }
        done = range.end;
    }
    render(done, vertices.size());
}

SDL_Texture* upload(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    // Rows are tightly packed at four bytes per pixel. A texture that cannot be filled is
    // destroyed, so callers get either a filled one or nullptr.
    if (texture && SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

// The SDL textures made from one Texture. It owns them, so it must not be copied: two owners would
// destroy the same handles twice. `texture` points back so that releaseCopy can find the entry in
// m_copies.
struct DrawListRenderer::Copy {
    const Texture* texture = nullptr;
    SDL_Texture* normal = nullptr;
    // For the two-pass premultiplied blend: black with the source's alpha,
    // and the source's colour fully opaque. Made on first need.
    SDL_Texture* silhouette = nullptr;
    SDL_Texture* opaque = nullptr;

    Copy() = default;
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy()
    {
        for (SDL_Texture* t : {normal, silhouette, opaque}) {
            if (t) {
                SDL_DestroyTexture(t);
            }
        }
    }
};

struct DrawListRenderer::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> passVertices;
    std::vector<SDL_Vertex> split;
    std::vector<PieceRange> pieces;  // of `split` drawn one by one
};

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, Size sceneSize)
    : m_renderer(renderer), m_sceneSize(sceneSize), m_scratch(std::make_unique<Scratch>())
{
    SDL_RendererInfo info{};
    // A failed query counts as not software, in which case draw splits nothing.
    m_softwareRaster =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawListRenderer::~DrawListRenderer()
{
    // Loops over a snapshot, so a change to m_copies on the way cannot invalidate the iteration.
    // The SDL renderer must still exist at this point, because deleting a Copy destroys textures
    // that belong to it.
    const auto textures = m_copies;
    for (const Texture* texture : textures) {
        delete static_cast<Copy*>(texture->takeRendererData(this));
    }
}

void DrawListRenderer::releaseCopy(void* owner, void* data)
{
    auto* self = static_cast<DrawListRenderer*>(owner);
    auto* copy = static_cast<Copy*>(data);
    self->m_copies.erase(copy->texture);
    ++self->m_copyReleases;
    delete copy;
}

DrawListRenderer::Copy* DrawListRenderer::copyFor(const Texture& texture)
{
    if (void* data = texture.getRendererData(this)) {
        return static_cast<Copy*>(data);
    }
    SDL_Texture* normal = upload(m_renderer, texture.getPixelsWide(), texture.getPixelsHigh(),
                                 texture.getPixels().data());
    // Nothing is stored on failure, so the next command using this texture tries the upload again.
    if (!normal) {
        return nullptr;
    }
    auto* copy = new Copy;
    copy->texture = &texture;
    copy->normal = normal;
    texture.setRendererData(this, copy, &DrawListRenderer::releaseCopy);
    m_copies.insert(&texture);
    return copy;
}

bool DrawListRenderer::supportsCustomPremultiplied(Copy& copy)
{
    // Negative means not asked yet. SDL reports support only when the mode is set on a real
    // texture, so the first copy serves as the probe and its answer holds for the whole renderer.
    if (m_customPremultiplied < 0) {
        m_customPremultiplied = SDL_SetTextureBlendMode(copy.normal, premultipliedMode()) == 0;
    }
    return m_customPremultiplied == 1;
}

void DrawListRenderer::clear(const Color4B& color)
{
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_renderer);
}

void DrawListRenderer::draw(const DrawList& list)
{
    draw(list, 0, list.getCommands().size());
}

void DrawListRenderer::draw(const DrawList& list, std::size_t first, std::size_t last)
{
    int outWidth = 0;
    int outHeight = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &outWidth, &outHeight) != 0 ||
        m_sceneSize.width <= 0 || m_sceneSize.height <= 0) {
        return;
    }
    const float sx = static_cast<float>(outWidth) / m_sceneSize.width;
    const float sy = static_cast<float>(outHeight) / m_sceneSize.height;
    const float sceneHeight = m_sceneSize.height;
    auto& vertices = m_scratch->vertices;
    bool clipping = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);

    const auto all = list.getCommands();
    last = std::min(last, all.size());
    first = std::min(first, last);
    for (const DrawCommand& command : all.subspan(first, last - first)) {
        if (command.vertices.size() < 3) {
            continue;
        }
        if (command.clipped) {
            const Rect& c = command.clip;
            const int x0 = static_cast<int>(std::floor(c.getMinX() * sx));
            const int x1 = static_cast<int>(std::ceil(c.getMaxX() * sx));
            const int y0 = static_cast<int>(std::floor((sceneHeight - c.getMaxY()) * sy));
            const int y1 = static_cast<int>(std::ceil((sceneHeight - c.getMinY()) * sy));
            if (x1 <= x0 || y1 <= y0) {
                continue;  // nothing of it can show
            }
            const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(m_renderer, &rect);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            clipping = false;
        }

        vertices.resize(command.vertices.size() - command.vertices.size() % 3);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const DrawVertex& v = command.vertices[i];
            vertices[i].position = SDL_FPoint{v.position.x * sx, (sceneHeight - v.position.y) * sy};
            vertices[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
            vertices[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        }

        Copy* copy = command.texture ? copyFor(*command.texture) : nullptr;
        if (command.texture && !copy) {
            continue;
        }
        auto& pieces = m_scratch->pieces;
        if (copy && m_softwareRaster &&
            splitForSoftware(vertices, static_cast<float>(copy->texture->getPixelsWide()),
                             static_cast<float>(copy->texture->getPixelsHigh()),
                             m_scratch->split, pieces)) {
            vertices.swap(m_scratch->split);
        } else {
            pieces.clear();
        }
        const Mode mode = modeFor(command.blend);
        if (mode != Mode::Premultiplied) {
            if (copy) {
                SDL_SetTextureBlendMode(copy->normal, sdlMode(mode));
            } else {
                SDL_SetRenderDrawBlendMode(m_renderer, sdlMode(mode));
            }
            renderTriangles(m_renderer, copy ? copy->normal : nullptr, vertices, pieces);
            continue;
        }
        if (copy && supportsCustomPremultiplied(*copy)) {
            SDL_SetTextureBlendMode(copy->normal, premultipliedMode());
            renderTriangles(m_renderer, copy->normal, vertices, pieces);
            continue;
        }
        // dst·(1 − a) first, then + colour: the same sum as one-minus-source-alpha
        // blending of a premultiplied source.
        if (copy && (!copy->silhouette || !copy->opaque)) {
            const auto pixels = copy->texture->getPixels();
            std::vector<std::uint8_t> silhouette(pixels.size());
            std::vector<std::uint8_t> opaque(pixels.size());
            for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
                silhouette[i + 3] = pixels[i + 3];
                opaque[i] = pixels[i];
                opaque[i + 1] = pixels[i + 1];
                opaque[i + 2] = pixels[i + 2];
                opaque[i + 3] = 255;
            }
            const int w = copy->texture->getPixelsWide();
            const int h = copy->texture->getPixelsHigh();
            copy->silhouette = upload(m_renderer, w, h, silhouette.data());
            copy->opaque = upload(m_renderer, w, h, opaque.data());
            if (!copy->silhouette || !copy->opaque) {
                continue;
            }
            SDL_SetTextureBlendMode(copy->silhouette, SDL_BLENDMODE_BLEND);
            SDL_SetTextureBlendMode(copy->opaque, SDL_BLENDMODE_ADD);
        }
        auto& pass = m_scratch->passVertices;
        pass = vertices;
        for (SDL_Vertex& v : pass) {
            v.color = SDL_Color{0, 0, 0, v.color.a};
        }
        if (!copy) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        }
        renderTriangles(m_renderer, copy ? copy->silhouette : nullptr, pass, pieces);
        for (SDL_Vertex& v : vertices) {
            v.color.a = 255;
        }
        if (!copy) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_ADD);
        }
        renderTriangles(m_renderer, copy ? copy->opaque : nullptr, vertices, pieces);
    }
    if (clipping) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
}

}  // namespace eng
