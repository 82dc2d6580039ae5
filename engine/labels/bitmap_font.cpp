/*
 * Builds a font from a BMFont description and its page pictures, then answers glyph, kerning and
 * page lookups. Loading from a file parses the description, loads each page from the same folder
 * and passes both to create, where init checks every glyph against its page and fills the hash
 * tables. The lookups only read what init stored.
 */
#include "engine/labels/bitmap_font.h"

#include <string>

#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"

namespace eng {

namespace {

std::uint64_t kerningKey(std::uint32_t first, std::uint32_t second)
{
    // Widened before shifting, because shifting a 32-bit value by 32 is undefined. Order matters:
    // (65, 86) and (86, 65) give different keys.
    return (std::uint64_t{first} << 32) | second;
}

Texture* loadPage(const std::string& path)
{
    // With a cache, fonts that use the same picture can share it; without one the page is loaded
    // directly.
    if (TextureCache* cache = TextureCache::get()) {
        return cache->addImage(path);
    }
    return Texture::createFromFile(path);
}

}  // namespace

BitmapFont::~BitmapFont() = default;

BitmapFont* BitmapFont::createFromFile(std::string_view fntPath)
{
    const FileUtils* files = FileUtils::get();
    if (!files) {
        return nullptr;
    }
    const auto text = files->getStringFromFile(fntPath);
    if (!text) {
        return nullptr;
    }
    const auto description = parseBMFont(*text);
    if (!description) {
        return nullptr;
    }
    // The slash is kept so page names can be appended directly: "fonts/a.fnt" gives "fonts/", and
    // a path without a slash gives an empty folder.
    const auto slash = fntPath.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view{}
                                                             : fntPath.substr(0, slash + 1));
    std::vector<Texture*> pages;
    for (const std::string& file : description->pages) {
        Texture* page = loadPage(folder + file);
        if (!page) {
            return nullptr;
        }
        pages.push_back(page);
    }
    return create(*description, pages);
}

BitmapFont* BitmapFont::create(const BMFont& description, const std::vector<Texture*>& pages)
{
    return createAutoreleased(new BitmapFont,
                              [&](BitmapFont& f) { return f.init(description, pages); });
}

bool BitmapFont::init(const BMFont& description, const std::vector<Texture*>& pages)
{
    // Glyphs refer to pages by index, so the pictures must match the description's page list one
    // for one.
    if (pages.size() != description.pages.size() || pages.empty()) {
        return false;
    }
    for (Texture* page : pages) {
        if (!page) {
            return false;
        }
        m_pages.emplace_back(page);
    }
    for (std::size_t i = 0; i < description.chars.size(); ++i) {
        const BMFontChar& c = description.chars[i];
        // Must come before the page is indexed below.
        if (c.page < 0 || static_cast<std::size_t>(c.page) >= pages.size()) {
            return false;
        }
        const Texture& page = *pages[static_cast<std::size_t>(c.page)];
        // A glyph may touch the edge: x 200 with width 56 just fits a page 256 pixels wide.
        if (c.x + c.width > page.getPixelsWide() || c.y + c.height > page.getPixelsHigh()) {
            return false;
        }
        // Stores an index, not a pointer, because the description is copied into the font only
        // later. For a repeated id the last glyph wins.
        m_charIndex[c.id] = i;
    }
    for (const BMFontKerning& k : description.kernings) {
        m_kerning[kerningKey(k.first, k.second)] = k.amount;
    }
    m_description = description;
    return true;
}

const BMFontChar* BitmapFont::findChar(std::uint32_t codePoint) const
{
    const auto it = m_charIndex.find(codePoint);
    // Points into the font's own description, so the result must not outlive the font.
    return it == m_charIndex.end() ? nullptr : &m_description.chars[it->second];
}

int BitmapFont::getKerning(std::uint32_t first, std::uint32_t second) const
{
    // Spares fonts without kerning a hash lookup for each pair of characters.
    if (m_kerning.empty()) {
        return 0;
    }
    const auto it = m_kerning.find(kerningKey(first, second));
    return it == m_kerning.end() ? 0 : it->second;
}

Texture* BitmapFont::getPage(int page) const
{
    // The sign is tested first, since a negative number would turn into a huge index when cast.
    if (page < 0 || static_cast<std::size_t>(page) >= m_pages.size()) {
        return nullptr;
    }
    return m_pages[static_cast<std::size_t>(page)].get();
}

}  // namespace eng
