#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Animation;
class ArmatureData;
class Node;
class Sprite;
struct ArmatureMovementDescription;
}  // namespace eng

class DKccsSpr;
struct sUnitdef;

/// The game's moving pictures: loads armatures from their password archives
/// and frame animations from numbered sprite frames, keeps the engine's
/// armature, animation, sprite-frame and texture caches filled, fills the
/// animation fields of unit definitions, and drops resources again. It has no
/// state of its own; everything lives in the engine's caches, and without an
/// armature data cache every armature lookup misses. Bad data shows a message
/// box and loading goes on with what was found. Main thread only.
///
/// Folders are asset folders of the resource table ("unitccs", "towerccs",
/// "bullet", ...); a null or empty folder means the asset root.
class DKanimMgr {
public:
    /// The singleton, created on the first call, which runs `init()`.
    static DKanimMgr& ref();
    /// Drops the singleton so the next ref() preloads again. For tests.
    static void resetForTests();

    DKanimMgr(const DKanimMgr&) = delete;
    DKanimMgr& operator=(const DKanimMgr&) = delete;
    virtual ~DKanimMgr();

    /// Preloads the sheets, armatures and frame animations every battle needs,
    /// in a fixed order, checking the tower armatures' direction movements.
    bool init();

    // Armatures
    /// The armature data of `name`, read from "<folder>/<name>.zip" (entry
    /// "<name>.ExportJson") on first use; its textures are loaded as sprite
    /// frames "<texture>.png", and `forceBlend` switches every key to
    /// premultiplied-alpha blending. nullptr, silently, when the archive does
    /// not exist or cannot be read; nullptr after a message when its content
    /// cannot be registered.
    eng::ArmatureData* getArmature(std::string_view name, const char* folder, bool forceBlend);
    /// "<folder>/<name>" + ".ExportJson" (description) or ".zip"; just the
    /// name and suffix without a folder. Returns `out`.
    const std::string& getCCSfilePath(std::string_view name, const char* folder, std::string& out,
                                      bool description);
    bool isArmatureLoaded(std::string_view name);
    /// Loads every texture that the registered description `descriptionPath`
    /// lists as the sprite frame "<texture>.png" from `folder`. The flag is
    /// unused. Always true.
    bool loadRelativeSpriteImage(std::string_view descriptionPath, const char* folder, bool flag);
    /// Every key of every movement blends with source factor one; nothing for null.
    void forceBlendFunc(eng::ArmatureData* animationData);

    // Frame animations
    /// Frames "<name>_0001.png", "<name>_0002.png", ... from `folder`, up to the
    /// first missing number, `delay` seconds each, played once and keeping the
    /// last frame. Autoreleased; nullptr when not even the first frame exists.
    eng::Animation* AniFormCache(std::string_view name, const char* folder, float delay);
    /// Caches, under each name not cached yet, its frame animation; a name
    /// without frames shows a message box with the name as its text.
    void AniFormCacheWithList(const std::vector<const char*>& names, const char* folder,
                              float delay);
    /// A sprite that plays `AniFormCache(name, folder, delay)` forever (the
    /// animation is not cached). Without frames the sprite shows nothing.
    /// Autoreleased.
    eng::Sprite* getAnimSprite(std::string_view name, const char* folder, float delay);
    /// A sprite that plays the cached animation `name` once and then removes
    /// itself from its parent; without such an animation it just removes
    /// itself. Autoreleased, for the caller to add.
    eng::Sprite* getboomAnim(std::string_view name);
    /// `getboomAnim(name)` scattered around (0, spread) by up to `spread` each
    /// way, and the "boom" sound. Autoreleased, for the caller to add.
    eng::Sprite* bossBoomAnim(std::string_view name, float spread);

    // Unit figures
    /// The unit's armature at scale 0.75, or with `fallback` the stock zombie
    /// "unit_zom_adam" when that armature is not loaded; otherwise nullptr.
    /// Autoreleased.
    DKccsSpr* getUnitccsSpr(const sUnitdef* def, bool fallback);
    /// Ids above 19999: the editor event icon; otherwise the battle unit's
    /// figure (with fallback), nullptr for an id without definition. Autoreleased.
    eng::Node* getUnitSpr(int id);
    /// The icon "ui_evt_img.png" labelled "OPEN\nROUTE" (20000), "EVENT\n<code>"
    /// (0 and above) or "NO UNIT\n<-code>" (below 0). Autoreleased; nullptr,
    /// after the sprite creator's message, when the picture is missing.
    eng::Sprite* getEditorEventIcon(int code);

    // Unit definitions
    /// Fills the fire points, the animation-slot fallbacks, `atkEventsR` and
    /// `atkInterval` of `def` from its cached armature.
    void setUnitdefAnimData(sUnitdef* def);
    /// Keys of the movement, over all bones, whose event is `eventName`; 0 for null.
    int getEventCountFromMovementData(const eng::ArmatureMovementDescription* movement,
                                      std::string_view eventName);
    /// `setUnitdefAnimData` for every base unit, in ascending id order.
    void onLoadUnitComp();
    /// Loads or drops the tower-mount armature of hero `heroId` from "unitccs".
    void loadPCunit(int heroId);
    void unloadPCunit(int heroId);

    // Dropping resources
    /// Drops "<folder>/<name>.ExportJson" from the armature cache, then the
    /// textures "<folder>/<name>0.png" to "...9.png" with their sprite frames,
    /// stopping at the first one that is not cached.
    void removeArmatureFile(std::string_view name, const char* folder);
    /// When the texture cache holds `path`: its sprite frames, then the texture.
    void removeSpriteFrameAndTexture(std::string_view path);
    /// As above for "<folder>/<name>.png".
    void removeSpriteFrameAndTexture(std::string_view name, const char* folder);
    /// As above, then the frames of the sheet "<folder>/<name>.plist".
    void removePlistSpriteFrameAndTexture(std::string_view name, const char* folder);
    /// Drops every texture that only the texture cache holds.
    void removeUnusedTexture();

private:
    DKanimMgr();
};
