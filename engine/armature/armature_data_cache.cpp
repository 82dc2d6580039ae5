/*
 * Parses armature texts and keeps the results under their bare file name, so files of the same
 * name in two folders share one entry. A path is split at its last slash: the front becomes the
 * data's folder, the rest without suffix the key. Constructing a cache makes it current and
 * destroying it restores the one before, so nested caches must be destroyed in reverse order of
 * creation.
 */
#include "engine/armature/armature_data_cache.h"

#include <optional>
#include <utility>

#include "engine/armature/armature_data.h"
#include "engine/files/file_utils.h"
#include "engine/formats/armature_json.h"

namespace eng {

namespace {

ArmatureDataCache* s_instance = nullptr;

std::string_view folderOf(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

}  // namespace

ArmatureDataCache* ArmatureDataCache::get()
{
    return s_instance;
}

ArmatureDataCache::ArmatureDataCache() : m_previous(s_instance)
{
    s_instance = this;
}

ArmatureDataCache::~ArmatureDataCache()
{
    if (s_instance == this) {
        s_instance = m_previous;
    }
}

std::string ArmatureDataCache::armatureNameOf(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    // The slash is cut first, so dots in folder names don't count. "a/hero.v2.ExportJson" gives
    // "hero.v2", and ".ExportJson" gives an empty name, which registration refuses.
    if (dot != std::string_view::npos) {
        file = file.substr(0, dot);
    }
    return std::string(file);
}

bool ArmatureDataCache::addArmatureFromMemory(std::string_view path, std::string_view text)
{
    std::string name = armatureNameOf(path);
    if (name.empty()) {
        return false;
    }
    std::optional<ArmatureDescription> description = readArmatureJson(text);
    if (!description) {
        return false;
    }
    // Name and text have passed by now, so a failed registration leaves an earlier entry
    // untouched.
    RefPtr<ArmatureData> data =
        ArmatureData::create(name, std::string(folderOf(path)), std::move(*description));
    m_entries.insert_or_assign(std::move(name), std::move(data));
    return true;
}

bool ArmatureDataCache::addArmatureFile(std::string_view path)
{
    FileUtils* files = FileUtils::get();
    if (!files) {
        return false;
    }
    const std::optional<std::string> text = files->getStringFromFile(path);
    return text && addArmatureFromMemory(path, *text);
}

ArmatureData* ArmatureDataCache::getArmatureData(std::string_view name) const
{
    const auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : it->second.get();
}

void ArmatureDataCache::removeArmatureFile(std::string_view path)
{
    const auto it = m_entries.find(armatureNameOf(path));
    // The key lacks the folder, so it is compared too: once "b/hero.json" has replaced
    // "a/hero.json", removing the latter does nothing.
    if (it != m_entries.end() && it->second->getFolder() == folderOf(path)) {
        m_entries.erase(it);
    }
}

void ArmatureDataCache::removeAll()
{
    m_entries.clear();
}

}  // namespace eng
