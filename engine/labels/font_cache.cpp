/*
 * Turns font names and paths into opened fonts and keeps them for reuse. A text request goes
 * through openTtf, which maps the name to a file, then file and size to an open handle, and the
 * rendered surface becomes a texture. Both steps are remembered until removeAll, so repeated
 * requests skip the disk search and the opening. Bitmap fonts sit in a separate map keyed by path.
 */
#include "engine/labels/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/current_instance.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture.h"

namespace eng {

namespace {

// The game's own font, shipped in the asset root.
constexpr std::string_view kBundledFont = "NanumGothicExtraBold.ttf";
// Where Debian installs it, and a last resort every Debian system has.
constexpr std::array<std::string_view, 2> kSystemFonts = {
    "/usr/share/fonts/truetype/nanum/NanumGothicExtraBold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr int kMinPointSize = 1;
constexpr int kMaxPointSize = 512;

int pointSize(float size)
{
    if (!std::isfinite(size)) {
        return kMinPointSize;
    }
    return std::clamp(static_cast<int>(std::lround(size)), kMinPointSize, kMaxPointSize);
}

bool isRegularFile(const std::string& path)
{
    // With an error code, a path that cannot be examined answers false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Owns one open font; erasing the map entry closes it.
struct FontCache::TtfHandle {
    TTF_Font* font = nullptr;
    ~TtfHandle()
    {
        if (font) {
            TTF_CloseFont(font);
        }
    }
};

FontCache* FontCache::get() { return CurrentInstance<FontCache>::get(); }

FontCache::FontCache()
{
    m_ttfReady = TTF_Init() == 0;
    CurrentInstance<FontCache>::claim(this);
}

FontCache::~FontCache()
{
    CurrentInstance<FontCache>::release(this);
    // The fonts must be closed while SDL_ttf is still initialised, so this comes before TTF_Quit,
    // which itself only balances a successful TTF_Init.
    removeAll();
    if (m_ttfReady) {
        TTF_Quit();
    }
}

std::string FontCache::resolveTtfPath(std::string_view fontName) const
{
    if (const FileUtils* files = FileUtils::get()) {
        for (const std::string_view name : {fontName, kBundledFont}) {
            if (name.empty()) {
                continue;
            }
            const std::string path = files->fullPathForFilename(name);
            if (isRegularFile(path)) {
                return path;
            }
        }
    }
    for (const std::string_view system : kSystemFonts) {
        if (isRegularFile(std::string(system))) {
            return std::string(system);
        }
    }
    return {};
}

FontCache::TtfHandle* FontCache::openTtf(std::string_view fontName, float fontSize)
{
    if (!m_ttfReady) {
        return nullptr;
    }
    auto resolved = m_resolved.find(fontName);
    if (resolved == m_resolved.end()) {
        // An empty result is stored too, so a name that resolved to nothing is not searched for
        // again until removeAll.
        resolved = m_resolved.emplace(std::string(fontName), resolveTtfPath(fontName)).first;
    }
    const std::string& path = resolved->second;
    if (path.empty()) {
        return nullptr;
    }
    // Keyed by the resolved file, not the name, so different names that fall back to the same font
    // share one handle per size.
    auto key = std::make_pair(path, pointSize(fontSize));
    const auto found = m_ttfFonts.find(key);
    if (found != m_ttfFonts.end()) {
        return found->second.get();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), key.second);
    if (!font) {
        return nullptr;
    }
    auto handle = std::make_unique<TtfHandle>();
    handle->font = font;
    TtfHandle* raw = handle.get();
    m_ttfFonts.emplace(std::move(key), std::move(handle));
    return raw;
}

Texture* FontCache::renderTtfText(std::string_view fontName, float fontSize,
                                  std::string_view text, int wrapWidth, TextHAlignment alignment)
{
    if (text.empty()) {
        return nullptr;
    }
    TtfHandle* handle = openTtf(fontName, fontSize);
    if (!handle) {
        return nullptr;
    }
    // The alignment is state on the shared handle, so it is set before each render; otherwise the
    // previous caller's setting would carry over.
    switch (alignment) {
    case TextHAlignment::Left: TTF_SetFontWrappedAlign(handle->font, TTF_WRAPPED_ALIGN_LEFT); break;
    case TextHAlignment::Center:
        TTF_SetFontWrappedAlign(handle->font, TTF_WRAPPED_ALIGN_CENTER);
        break;
    case TextHAlignment::Right:
        TTF_SetFontWrappedAlign(handle->font, TTF_WRAPPED_ALIGN_RIGHT);
        break;
    }
    // A string copy, so the text ends with a zero wherever the view came from.
    const std::string zeroTerminated(text);
    const SDL_Color white{255, 255, 255, 255};
    // A negative width must be raised to 0 before the cast, since -1 would turn into 4294967295.
    // At 0, only newlines break lines.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        handle->font, zeroTerminated.c_str(), white,
        static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface) {
        return nullptr;
    }
    Texture* texture = Texture::createFromSurface(surface);
    // The surface is freed whether or not the texture was made.
    SDL_FreeSurface(surface);
    return texture;
}

int FontCache::getTtfLineHeight(std::string_view fontName, float fontSize)
{
    TtfHandle* handle = openTtf(fontName, fontSize);
    return handle ? TTF_FontLineSkip(handle->font) : 0;
}

BitmapFont* FontCache::getBitmapFont(std::string_view fntPath)
{
    const auto found = m_bitmapFonts.find(fntPath);
    if (found != m_bitmapFonts.end()) {
        return found->second.get();
    }
    BitmapFont* font = BitmapFont::createFromFile(fntPath);
    if (font) {
        m_bitmapFonts.emplace(std::string(fntPath), font);
    }
    return font;
}

void FontCache::removeBitmapFont(std::string_view fntPath)
{
    eraseKey(m_bitmapFonts, fntPath);
}

// Drops the cache's own references only: a bitmap font still held by a label lives on. Later
// requests fill the maps again.
void FontCache::removeAll()
{
    m_ttfFonts.clear();
    m_resolved.clear();
    m_bitmapFonts.clear();
}

}  // namespace eng
