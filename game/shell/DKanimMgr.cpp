/*
 * Loads armatures, sprite frames and frame animations into the engine's shared caches, builds
 * sprites and figures from them, and removes them again. The first ref() call creates the manager
 * and loads the common set through init(); hero figures are loaded and unloaded one by one.
 * Armatures come from encrypted archives by way of getArmature, which registers the description
 * first and then the textures it lists. Once unit armatures are loaded, onLoadUnitComp fills each
 * unit definition with fire points, movement names and attack timing read from them; a unit
 * without its armature gets default fire points and movement names.
 */
#include "game/shell/DKanimMgr.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/armature/armature_data.h"
#include "engine/armature/armature_data_cache.h"
#include "engine/armature/bone.h"
#include "engine/core/ref_ptr.h"
#include "engine/files/file_utils.h"
#include "engine/formats/armature_description.h"
#include "engine/labels/bitmap_font_label.h"
#include "engine/math/color.h"
#include "engine/platform/platform.h"
#include "engine/sprites/animation.h"
#include "engine/sprites/animation_cache.h"
#include "engine/sprites/sprite.h"
#include "engine/sprites/sprite_frame_cache.h"
#include "engine/textures/texture_cache.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkDataFiles.h"
#include "game/data/dkFormat.h"
#include "game/data/sUnitdef.h"
#include "game/shell/DKccsSpr.h"
#include "game/shell/DKsndMgr.h"
#include "game/shell/dkRandom.h"
#include "game/shell/dkResPath.h"
#include "game/shell/dkSprite.h"
#include "game/shell/dkText.h"

namespace {

std::unique_ptr<DKanimMgr> s_instance;

// Indices into the resource folder table.

constexpr const char* kBulletSheets[] = {
    "boom_sheet.plist", "sheet_dead.plist", "hit1.plist",
    "hit_telsa1.plist", "sat_ray.plist",    "rwbullets_sheet.plist",
};
// Every tower armature is expected to have a movement under each of these names;
// checkTowerDirections reports the missing ones.
constexpr const char* kTowerDirections[] = {"n", "ne", "e", "se", "s"};
constexpr const char* kStockZombie = "unit_zom_adam";
constexpr const char* kAttackEvent = "atk";
// getUnitSpr treats ids from here up as event codes and draws an icon instead of looking up a
// unit.
constexpr int kFirstEditorEventCode = 20000;
// Seconds per frame: booms play at 14 frames a second, the "hit1" animation at 26.
constexpr float kBoomDelay = 1.0f / 14.0f;
constexpr float kHitDelay = 1.0f / 26.0f;
constexpr float kUnitFigureScale = 0.75f;
constexpr float kFramesPerSecond = 60.0f;
// Textures of one armature are numbered from 0, so removal tries at most the numbers 0 to 9.
constexpr int kMaxArmatureTextures = 10;
const eng::Vec2 kDefaultFirePoint{0.0f, 27.0f};

// A null or empty folder gives the bare file name, without a leading slash.
std::string joinPath(const char* folder, std::string_view file)
{
    std::string path;
    if (folder && *folder) {
        path.append(folder).append("/");
    }
    path.append(file);
    return path;
}

// Gives the fallback both when there is no armature and when the armature lacks the bone, so
// callers need not tell the two apart.
eng::Vec2 bonePosition(const eng::Armature* armature, std::string_view bone,
                       const eng::Vec2& fallback)
{
    const eng::Bone* found = armature ? armature->getBone(bone) : nullptr;
    return found ? found->getPositionInArmature() : fallback;
}

// Shows one box for each missing direction. The armature stays in the cache either way.
void checkTowerDirections(const eng::ArmatureData& data, const char* name)
{
    for (const char* direction : kTowerDirections) {
        if (!data.getMovement(direction)) {
            eng::showMessageBox(
                dkFormat("TOWER Basic Animation not Found:(%s) in file: (%s)", direction, name),
                "Error");
        }
    }
}

}  // namespace

DKanimMgr::DKanimMgr() = default;

DKanimMgr::~DKanimMgr() = default;

DKanimMgr& DKanimMgr::ref()
{
    // The pointer is set before init() runs, so a ref() call made during the loading returns this
    // same object instead of starting a second one.
    if (!s_instance) {
        s_instance.reset(new DKanimMgr());
        s_instance->init();
    }
    return *s_instance;
}

void DKanimMgr::resetForTests() { s_instance.reset(); }

bool DKanimMgr::init()
{
    const char* bullet = dkResFolder(kBulletFolder);
    const char* tower = dkResFolder(kTowerFolder);
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        for (const char* sheet : kBulletSheets) {
            frames->addSpriteFramesWithFile(dkResPath(kBulletFolder, sheet));
        }
    }

    // Only these four draw premultiplied; the rest keep the straight-alpha blend.
    getArmature("_sp_sat1", bullet, true);
    getArmature(kStockZombie, dkResFolder(kUnitFolder), true);
    getArmature("turret", tower, true);
    getArmature("bar1", tower, true);

    std::vector<const char*> towers;
    // A tower name already loaded above comes back from the cache and keeps its premultiplied
    // blend, although false is passed here.
    DKgamedata::ref().getTowerAnimstr(towers);
    for (const char* name : towers) {
        const eng::ArmatureData* data = getArmature(name, tower, false);
        if (!data) {
            eng::showMessageBox(name, "CCAnimationData not Found");
            continue;
        }
        checkTowerDirections(*data, name);
    }

    getArmature("muzzleflash", dkResFolder(kFlashFolder), false);

    std::vector<const char*> booms;
    DKgamedata::ref().getunitBoomAnimstr(0, booms);
    AniFormCacheWithList(booms, bullet, kBoomDelay);
    if (eng::AnimationCache* animations = eng::AnimationCache::get()) {
        // The list above gives all its animations the boom delay, so "hit1" is retimed afterwards,
        // once it is in the cache.
        if (eng::Animation* hit = animations->getAnimation("hit1")) {
            hit->setDelayPerUnit(kHitDelay);
        }
    }

    getArmature("rw_rallypoint", dkResFolder(kUiFolder), false);
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        frames->addSpriteFramesWithFile(dkResPath(kUiFolder, "unit_icon.plist"));
    }
    getArmature("rwbullets", bullet, false);
    return true;
}

// Writes into out and returns that same string. Folder "unit" and name "a" give "unit/a.zip", or
// "unit/a.ExportJson" for the description.
const std::string& DKanimMgr::getCCSfilePath(std::string_view name, const char* folder,
                                             std::string& out, bool description)
{
    // Without a folder the path stays relative: "/name.zip" would leave the asset root.
    out = joinPath(folder, name);
    out.append(description ? ".ExportJson" : ".zip");
    return out;
}

// Returns the cached armature or loads it from "<folder>/<name>.zip". A missing archive or one
// that cannot be read gives nullptr without a message, so the caller decides whether that matters;
// a path without a folder or an armature absent after loading is reported here.
eng::ArmatureData* DKanimMgr::getArmature(std::string_view name, const char* folder,
                                          bool forceBlend)
{
    eng::ArmatureDataCache* cache = eng::ArmatureDataCache::get();
    eng::FileUtils* files = eng::FileUtils::get();
    if (!cache) {
        return nullptr;
    }
    std::string path;
    getCCSfilePath(name, folder, path, false);
    // A cached armature is returned before forceBlend is looked at, so the flag counts only for
    // the call that does the loading.
    if (eng::ArmatureData* cached = cache->getArmatureData(name)) {
        return cached;
    }
    if (!files || !files->isFileExist(path)) {
        return nullptr;
    }
    // The description is registered beside the archive so that its textures
    // resolve in the same folder; a bare path has no folder to give.
    const std::size_t slash = path.find_last_of('/');
    std::string entry;
    if (slash == std::string::npos || !dkZipEntryName(path, ".ExportJson", entry)) {
        eng::showMessageBox(path, "INVALID UNIT SPRITE NAME");
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = getFileDataFromZipEncripted(path, entry);
    if (!bytes) {
        return nullptr;
    }
    // The path up to and including the slash is kept and the entry name appended: "unit/a.zip"
    // with the entry "a.ExportJson" gives "unit/a.ExportJson". removeArmatureFile builds the same
    // form to take the armature out again.
    const std::string description = path.substr(0, slash + 1) + entry;
    cache->addArmatureFromMemory(
        description, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // The armature is looked up by the requested name, so the description must register one under
    // that name or the load counts as failed.
    eng::ArmatureData* data = cache->getArmatureData(name);
    if (!data) {
        eng::showMessageBox(dkFormat("DKanimMgr::getArmature - file not found:%s", path.c_str()),
                            "ERROR");
        return nullptr;
    }
    // This must follow the registration, because the list of textures is read from the cached
    // armature data.
    loadRelativeSpriteImage(description, folder, false);
    if (forceBlend) {
        forceBlendFunc(data);
    }
    return data;
}

bool DKanimMgr::isArmatureLoaded(std::string_view name)
{
    const eng::ArmatureDataCache* cache = eng::ArmatureDataCache::get();
    return cache && cache->getArmatureData(name);
}

// Loads "<texture>.png" from folder for each texture the armature lists. The result is true even
// when the armature is not cached, so it says nothing about whether a texture was loaded.
bool DKanimMgr::loadRelativeSpriteImage(std::string_view descriptionPath, const char* folder,
                                        bool /*flag*/)
{
    const eng::ArmatureDataCache* cache = eng::ArmatureDataCache::get();
    const eng::ArmatureData* data =
        cache ? cache->getArmatureData(eng::ArmatureDataCache::armatureNameOf(descriptionPath))
              : nullptr;
    if (data) {
        for (const std::string& texture : data->getTextures()) {
            dkLoadSpriteFrame(texture + ".png", folder);
        }
    }
    return true;
}

void DKanimMgr::forceBlendFunc(eng::ArmatureData* animationData)
{
    if (animationData) {
        // Premultiplied colours already contain their alpha. A source factor of One keeps them as
        // they are, where multiplying by alpha again would darken soft edges.
        animationData->setSourceBlendFactor(eng::BlendFactor::One);
    }
}

// Builds a new animation on each call and does not add it to the animation cache;
// AniFormCacheWithList does that. Frames are fetched one at a time by name from folder.
eng::Animation* DKanimMgr::AniFormCache(std::string_view name, const char* folder, float delay)
{
    return eng::Animation::createWithNumberedFrames(
        name, delay,
        [folder](const std::string& frame) { return dkLoadSpriteFrame(frame, folder); });
}

void DKanimMgr::AniFormCacheWithList(const std::vector<const char*>& names, const char* folder,
                                     float delay)
{
    eng::AnimationCache* cache = eng::AnimationCache::get();
    if (!cache) {
        return;
    }
    for (const char* name : names) {
        // Names already cached are skipped, so a second call with the same list loads nothing
        // again and leaves a changed delay, such as that of "hit1", in place.
        if (!name || cache->getAnimation(name)) {
            continue;
        }
        if (eng::Animation* animation = AniFormCache(name, folder, delay)) {
            cache->addAnimation(animation, name);
        } else {
            eng::showMessageBox(name, "DKanimMgr::AniFormCacheWithList - zBoomAni not Found");
        }
    }
}

// Loops the animation until the sprite is removed. When no action can be made from it, the sprite
// is still returned, with nothing running on it.
eng::Sprite* DKanimMgr::getAnimSprite(std::string_view name, const char* folder, float delay)
{
    eng::Sprite* sprite = eng::Sprite::create();
    if (eng::Animate* animate = eng::Animate::create(AniFormCache(name, folder, delay))) {
        sprite->runAction(eng::RepeatForever::create(animate));
    }
    return sprite;
}

// The sprite plays once and then removes itself from its parent, so the caller only adds it.
// Without a cached animation it just removes itself, and no empty sprite stays in the scene.
eng::Sprite* DKanimMgr::getboomAnim(std::string_view name)
{
    eng::Sprite* sprite = eng::Sprite::create();
    const eng::AnimationCache* cache = eng::AnimationCache::get();
    eng::Animate* animate = eng::Animate::create(cache ? cache->getAnimation(name) : nullptr);
    if (animate) {
        sprite->runAction(eng::Sequence::create({animate, eng::RemoveSelf::create()}));
    } else {
        sprite->runAction(eng::RemoveSelf::create());
    }
    return sprite;
}

eng::Sprite* DKanimMgr::bossBoomAnim(std::string_view name, float spread)
{
    eng::Sprite* sprite = getboomAnim(name);
    // The draws are kept in named values because C++ does not fix the order in which arguments are
    // evaluated; this way the first draw is the x one. With spread 40, draws of 0.5 and 0.25 place
    // the sprite at (20, 50).
    const float r1 = dkRandomFloat();
    const float r2 = dkRandomFloat();
    sprite->setPosition(spread * r1, spread + spread * r2);
    DKsndMgr::ref().playSnd("boom");
    return sprite;
}

// Uses the unit's own armature when it is loaded. Otherwise fallback decides between the stock
// zombie and nullptr, so a null def with fallback still yields a figure.
DKccsSpr* DKanimMgr::getUnitccsSpr(const sUnitdef* def, bool fallback)
{
    const char* name = nullptr;
    if (def && isArmatureLoaded(def->filename)) {
        name = def->filename;
    } else if (fallback) {
        name = kStockZombie;
    } else {
        return nullptr;
    }
    DKccsSpr* figure = DKccsSpr::create(name, {0, 0}, sReport{});
    if (figure) {
        figure->setScale(kUnitFigureScale);
    }
    return figure;
}

// An unknown id gives nullptr, while a known unit whose armature is not loaded shows as the stock
// zombie.
eng::Node* DKanimMgr::getUnitSpr(int id)
{
    if (id >= kFirstEditorEventCode) {
        return getEditorEventIcon(id);
    }
    const sUnitdef* def = DKgamedata::ref().getUnitDef(id);
    return def ? getUnitccsSpr(def, true) : nullptr;
}

eng::Sprite* DKanimMgr::getEditorEventIcon(int code)
{
    eng::Sprite* icon = dkCreateUiSprite("ui_evt_img.png", {0, 0}, {0.5f, 0.5f});
    if (!icon) {
        return nullptr;
    }
    std::string text;
    // 20000 reads "OPEN ROUTE", 20007 reads "EVENT 20007", and a negative code such as -7 reads
    // "NO UNIT 7".
    if (code == kFirstEditorEventCode) {
        text = "OPEN\nROUTE";
    } else if (code >= 0) {
        text = dkFormat("EVENT\n%i", code);
    } else {
        // Negated in 64 bits: the most negative int has no 32-bit opposite.
        text = dkFormat("NO UNIT\n%lld", -static_cast<long long>(code));
    }
    // The label is placed in the icon's own space, so half the content size centres it. If no
    // label can be made, the icon is returned without text.
    const eng::Size& size = icon->getContentSize();
    if (eng::BitmapFontLabel* label =
            dkCreateBMLabel("ui/rwfont_58.fnt", text, {size.width / 2, size.height / 2},
                            {0.5f, 0.5f}, 0.3f, eng::Color3B{255, 255, 255})) {
        icon->addChild(label);
    }
    return icon;
}

// Fills the definition from its armature, as far as that is loaded; a null def is ignored. It can
// run again on the same definition, for instance after an armature has been loaded later.
void DKanimMgr::setUnitdefAnimData(sUnitdef* def)
{
    if (!def) {
        return;
    }
    const eng::ArmatureDataCache* cache = eng::ArmatureDataCache::get();
    const eng::ArmatureData* data = cache ? cache->getArmatureData(def->filename) : nullptr;

    // Bone positions in the armature's own space, at rest.
    const eng::RefPtr<eng::Armature> pose = data ? eng::Armature::create(def->filename) : nullptr;
    // The first fire point is the bone "atk", or (0, 27) when there is no armature or no such
    // bone.
    def->firePoint[0] = bonePosition(pose.get(), kAttackEvent, kDefaultFirePoint);
    // The second is the bone "atk2" and falls back on the first, so a unit with one attack bone
    // uses the same point for both.
    def->firePoint[1] = bonePosition(pose.get(), dkFormat("atk%i", 2), def->firePoint[0]);

    if (!data) {
        def->setAnimTableDefault();
        return;
    }
    // Movements 1 and 4 are the ones the fallbacks below rest on. If either is missing, the
    // function stops here with the fire points set but the movement table and attack timing not
    // updated.
    for (const int required : {1, 4}) {
        if (!data->getMovement(kUnitAnimNames[required])) {
            eng::showMessageBox(dkFormat("Basic Animation not Found:(%s) in file: (%s)",
                                         kUnitAnimNames[required], def->filename),
                                "Error");
            return;
        }
    }

    // Set every slot afresh, so a definition filled before its armature loaded is mended.
    def->animTable[1] = kUnitAnimNames[1];
    def->animTable[4] = kUnitAnimNames[4];
    // Slot → the movement it stands in for when its own is missing.
    struct Fallback {
        int slot;
        int standIn;
    };
    constexpr Fallback kFallbacks[] = {{2, 1}, {5, 4}, {6, 4}, {7, 1}, {3, 1}};
    for (const Fallback& f : kFallbacks) {
        const bool present = data->getMovement(kUnitAnimNames[f.slot]) != nullptr;
        // A missing movement 5 or 6 is played as 4, and a missing 2, 3 or 7 as 1, so every slot
        // set here names a movement the armature has.
        def->animTable[f.slot] = kUnitAnimNames[present ? f.slot : f.standIn];
    }

    // This cannot be null: the check of the required movements has already returned if number 4 is
    // missing. The interval below reads its frames on that ground.
    const eng::ArmatureMovementDescription* attack = data->getMovement(kUnitAnimNames[4]);
    const int strikes = getEventCountFromMovementData(attack, kAttackEvent);
    def->atkEventsR =
        getEventCountFromMovementData(data->getMovement(kUnitAnimNames[5]), kAttackEvent);
    // Only a stationary unit may have no strike in its attack. For other types the message is
    // shown and the setup goes on, ending with an interval of -1.
    if (strikes == 0 && def->TypeEx != kTypeExStationary) {
        eng::showMessageBox(
            dkFormat("No atk Event in attack Animation in file: (%s)", def->filename), "Error");
    }
    if (strikes == 0 && def->TypeEx == kTypeExStationary) {
        // A stationary unit that never strikes uses movement 1 in the attack slot too.
        def->animTable[4] = kUnitAnimNames[1];
    }
    // Seconds between strikes: the length of the attack movement divided by its strikes. 60 frames
    // at speed scale 1 with 2 strikes give 60 / 60 / 2 = 0.5, and at speed scale 2 they give 0.25.
    // -1 marks an attack without strikes and also avoids dividing by zero.
    def->atkInterval = strikes > 0 ? static_cast<float>(attack->frames) /
                                         (kFramesPerSecond * attack->speedScale) /
                                         static_cast<float>(strikes)
                                   : -1.0f;
}

// Counts key frames over all bones, so the same event keyed on two bones counts twice, even in the
// same frame. A missing movement counts as 0, which lets callers pass a lookup result straight in.
int DKanimMgr::getEventCountFromMovementData(const eng::ArmatureMovementDescription* movement,
                                             std::string_view eventName)
{
    if (!movement) {
        return 0;
    }
    int count = 0;
    for (const eng::ArmatureBoneTimeline& timeline : movement->timelines) {
        for (const eng::ArmatureKeyFrame& key : timeline.keys) {
            if (key.event == eventName) {
                ++count;
            }
        }
    }
    return count;
}

// Belongs after the unit armatures are loaded, since a definition handled earlier gets only the
// defaults until this runs again.
void DKanimMgr::onLoadUnitComp()
{
    std::vector<sUnitdef*> units;
    DKgamedata::ref().getAllUnitDef(units);
    for (sUnitdef* def : units) {
        setUnitdefAnimData(def);
    }
}

// Loads the hero's figure with the premultiplied blend. A hero with an empty armature name loads
// nothing.
void DKanimMgr::loadPCunit(int heroId)
{
    // The name lives in the shared path buffer, which the loading below may reuse.
    const std::string name = DKgamedata::ref().getHeroTowerMountCcsName(heroId);
    if (!name.empty()) {
        getArmature(name, dkResFolder(kUnitFolder), true);
    }
}

void DKanimMgr::unloadPCunit(int heroId)
{
    // Copied for the same reason as in loadPCunit: the removal below builds further paths while
    // the name is still needed.
    const std::string name = DKgamedata::ref().getHeroTowerMountCcsName(heroId);
    if (!name.empty()) {
        removeArmatureFile(name, dkResFolder(kUnitFolder));
    }
}

// Takes out the armature data and then its numbered textures. The description path has to match
// the one getArmature registered, so name and folder must be those used for loading.
void DKanimMgr::removeArmatureFile(std::string_view name, const char* folder)
{
    std::string description;
    getCCSfilePath(name, folder, description, true);
    if (eng::ArmatureDataCache* cache = eng::ArmatureDataCache::get()) {
        cache->removeArmatureFile(description);
    }
    const eng::TextureCache* textures = eng::TextureCache::get();
    for (int i = 0; i < kMaxArmatureTextures; ++i) {
        const std::string path =
            joinPath(folder, dkFormat("%.*s%i.png", static_cast<int>(name.size()), name.data(), i));
        if (!textures || !textures->hasTexture(path)) {
            // Stops at the first number not in the texture cache: with 0, 1 and 3 loaded, only 0
            // and 1 are removed.
            break;
        }
        removeSpriteFrameAndTexture(path);
    }
}

void DKanimMgr::removeSpriteFrameAndTexture(std::string_view path)
{
    eng::TextureCache* textures = eng::TextureCache::get();
    eng::Texture* texture = textures ? textures->getTextureForKey(path) : nullptr;
    if (!texture) {
        return;
    }
    // The frames go first, while the texture pointer that identifies them is still sure to be
    // valid; removing the texture from its cache may release it.
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        frames->removeSpriteFramesFromTexture(texture);
    }
    textures->removeTexture(texture);
}

void DKanimMgr::removeSpriteFrameAndTexture(std::string_view name, const char* folder)
{
    removeSpriteFrameAndTexture(joinPath(folder, std::string(name) + ".png"));
}

// The plist is handled even when the texture was not cached, so frames registered from that file
// do not stay behind.
void DKanimMgr::removePlistSpriteFrameAndTexture(std::string_view name, const char* folder)
{
    removeSpriteFrameAndTexture(name, folder);
    if (eng::SpriteFrameCache* frames = eng::SpriteFrameCache::get()) {
        frames->removeSpriteFramesFromFile(joinPath(folder, std::string(name) + ".plist"));
    }
}

void DKanimMgr::removeUnusedTexture()
{
    if (eng::TextureCache* textures = eng::TextureCache::get()) {
        textures->removeUnusedTextures();
    }
}
