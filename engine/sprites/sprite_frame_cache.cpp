/*
 * Turns sheet descriptions into named frames and keeps them for lookup by name. Loading parses the
 * sheet, gets its page picture, checks that the frames fit, and only then fills two maps: m_frames
 * from name to frame, and m_sheets from sheet path to the names it added. Removals by name,
 * texture or disuse touch only m_frames, so isSheetLoaded compares the two maps to notice a sheet
 * with gaps. The constructor and destructor claim and release the instance that get() returns.
 */
#include "engine/sprites/sprite_frame_cache.h"

#include <string>

#include "engine/core/current_instance.h"
#include "engine/files/file_utils.h"
#include "engine/formats/sheet_plist.h"
#include "engine/textures/texture.h"
#include "engine/textures/texture_cache.h"

namespace eng {

namespace {

// Keeps the trailing slash: "sheets/ui.plist" gives "sheets/", and "ui.plist" gives an empty view.
// The result points into `path`, so it must not outlive that string.
std::string_view folderOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string pagePathFor(std::string_view plistPath, const SheetPlist& sheet)
{
    if (!sheet.textureFileName.empty()) {
        return std::string(folderOf(plistPath)) + sheet.textureFileName;
    }
    std::string path(plistPath);
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // The dot counts only after the last slash, or a dotted folder would be cut: "sheets/ui.plist"
    // becomes "sheets/ui.png", while "pack.v2/ui" has its dot at 4 and its slash at 7 and becomes
    // "pack.v2/ui.png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        path.resize(dot);
    }
    return path + ".png";
}

bool fitsPage(const SheetPlistFrame& frame, const Texture& page)
{
    // A rotated frame swaps its sides on the page. At x = 200 on a page 256 texels wide, a rotated
    // 100×40 frame ends at 240 and fits; unrotated it would end at 300 and be refused.
    const Size used = frame.rotated ? Size{frame.rect.size.height, frame.rect.size.width}
                                    : frame.rect.size;
    return frame.rect.origin.x + used.width <= static_cast<float>(page.getPixelsWide()) &&
           frame.rect.origin.y + used.height <= static_cast<float>(page.getPixelsHigh());
}

std::optional<SheetPlist> readSheet(std::string_view plistPath)
{
    const FileUtils* files = FileUtils::get();
    if (!files) {
        return std::nullopt;
    }
    const auto text = files->getStringFromFile(plistPath);
    if (!text) {
        return std::nullopt;
    }
    return parseSheetPlist(*text);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::get() { return CurrentInstance<SpriteFrameCache>::get(); }

SpriteFrameCache::SpriteFrameCache() { CurrentInstance<SpriteFrameCache>::claim(this); }

SpriteFrameCache::~SpriteFrameCache() { CurrentInstance<SpriteFrameCache>::release(this); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name)
{
    if (frame) {
        m_frames.insert_or_assign(std::string(name), RefPtr<SpriteFrame>(frame));
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const
{
    return findRef(m_frames, name);
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath)
{
    if (isSheetLoaded(plistPath)) {
        return true;
    }
    const auto sheet = readSheet(plistPath);
    TextureCache* textures = TextureCache::get();
    if (!sheet || !textures) {
        return false;
    }
    const std::string pagePath = pagePathFor(plistPath, *sheet);
    // Asked before addImage, which caches the page; afterwards the answer would be true even for a
    // page this call loaded itself.
    const bool pageWasCached = textures->hasTexture(pagePath);
    Texture* page = textures->addImage(pagePath);
    if (!page) {
        return false;
    }
    if (!addSheetFrames(plistPath, *sheet, *page)) {
        // Don't leave a page behind that no frame refers to.
        if (!pageWasCached) {
            textures->removeTexture(page);
        }
        return false;
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath, Texture* page)
{
    if (!page) {
        return false;
    }
    // A loaded sheet keeps the frames it has, even if `page` is a different texture this time.
    if (isSheetLoaded(plistPath)) {
        return true;
    }
    const auto sheet = readSheet(plistPath);
    return sheet && addSheetFrames(plistPath, *sheet, *page);
}

bool SpriteFrameCache::addSheetFrames(std::string_view plistPath, const SheetPlist& sheet,
                                      Texture& page)
{
    // Checks the whole sheet before adding anything, so one frame that does not fit leaves both
    // maps as they were.
    for (const SheetPlistFrame& frame : sheet.frames) {
        if (!fitsPage(frame, page)) {
            return false;
        }
    }
    std::vector<std::string> names;
    names.reserve(sheet.frames.size());
    for (const SheetPlistFrame& f : sheet.frames) {
        addSpriteFrame(SpriteFrame::create(&page, f.rect, f.rotated, f.offset, f.sourceSize),
                       f.name);
        names.push_back(f.name);
    }
    m_sheets.insert_or_assign(std::string(plistPath), std::move(names));
    return true;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view plistPath) const
{
    // A sheet whose frames were dropped one way or another counts as not loaded,
    // so adding it again reads it again.
    const auto sheet = m_sheets.find(plistPath);
    if (sheet == m_sheets.end()) {
        return false;
    }
    // Only names are compared, so a frame replaced under the same name still counts, and a sheet
    // without frames counts as loaded once added.
    for (const std::string& name : sheet->second) {
        if (!hasSpriteFrame(name)) {
            return false;
        }
    }
    return true;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name)
{
    eraseKey(m_frames, name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture* texture)
{
    std::erase_if(m_frames,
                  [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plistPath)
{
    const auto sheet = m_sheets.find(plistPath);
    if (sheet == m_sheets.end()) {
        return;
    }
    for (const std::string& name : sheet->second) {
        removeSpriteFrameByName(name);
    }
    m_sheets.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A count of 1 is the map's own reference. Each frame holds its texture, so call this before
    // TextureCache::removeUnusedTextures if the pages are to go too.
    std::erase_if(m_frames,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeAllSpriteFrames()
{
    m_frames.clear();
    m_sheets.clear();
}

}  // namespace eng
