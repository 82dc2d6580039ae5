#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/core/string_map.h"
#include "engine/sprites/sprite_frame.h"

namespace eng {

struct SheetPlist;
class Texture;

/// Sprite frames by bare name ("boom1_0001.png"). Lookups never touch the
/// disk; only the sheet loaders do. One instance lives while the app or a
/// test runs (see GraphicsServices).
class SpriteFrameCache {
public:
    /// The live instance, or nullptr.
    static SpriteFrameCache* get();

    SpriteFrameCache();
    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    /// Registers (or replaces) the frame under `name`. A null frame is ignored.
    void addSpriteFrame(SpriteFrame* frame, std::string_view name);
    /// The frame, or nullptr; never loads anything.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    bool hasSpriteFrame(std::string_view name) const
    {
        return getSpriteFrameByName(name) != nullptr;
    }

    /// Adds every frame of a sheet description (".plist"). Its page picture is
    /// the one the sheet names, beside the sheet, or else the sheet's path
    /// with ".png"; it goes through the texture cache. A sheet already added is
    /// not read again. False, and nothing added, when the sheet or its page is
    /// missing or malformed.
    bool addSpriteFramesWithFile(std::string_view plistPath);
    /// As above, with the page picture given.
    bool addSpriteFramesWithFile(std::string_view plistPath, Texture* page);
    /// True while every frame the sheet added is still cached.
    bool isSheetLoaded(std::string_view plistPath) const;

    void removeSpriteFrameByName(std::string_view name);
    /// Drops every frame cut from `texture` (sheet frames and whole-image frames).
    void removeSpriteFramesFromTexture(const Texture* texture);
    /// Drops the frames that the sheet added (those still cached under its names).
    void removeSpriteFramesFromFile(std::string_view plistPath);
    /// Drops frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }

private:

    bool addSheetFrames(std::string_view plistPath, const SheetPlist& sheet, Texture& page);

    StringMap<RefPtr<SpriteFrame>> m_frames;
    StringMap<std::vector<std::string>> m_sheets;  // sheet path → names it added
};

}  // namespace eng
