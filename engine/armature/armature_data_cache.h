#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ref_ptr.h"

namespace eng {

class ArmatureData;

/// The registered armature files, by armature name. One instance exists while
/// the app or a test runs; armature nodes find their data through `get()`.
///
/// Instances nest: a newer one takes over `get()` and hands it back when it
/// dies, so a test may bring its own while a harness keeps another.
///
/// A file registered as "<folder>/<name>.ExportJson" is known as <name>, and its
/// textures resolve in <folder>.
class ArmatureDataCache {
public:
    /// The live instance, or nullptr.
    static ArmatureDataCache* get();

    ArmatureDataCache();
    ~ArmatureDataCache();
    ArmatureDataCache(const ArmatureDataCache&) = delete;
    ArmatureDataCache& operator=(const ArmatureDataCache&) = delete;

    /// Parses `text` as an armature file and registers it under `path`,
    /// replacing an earlier file of the same name. False, with nothing
    /// registered, when the text is malformed or the path names no file.
    bool addArmatureFromMemory(std::string_view path, std::string_view text);
    /// Reads `path` through the file utilities, then as above.
    bool addArmatureFile(std::string_view path);

    /// nullptr when no file of that name is registered.
    ArmatureData* getArmatureData(std::string_view name) const;
    /// Drops the file registered under `path`; nodes already built keep their data.
    void removeArmatureFile(std::string_view path);
    void removeAll();
    std::size_t getCount() const { return m_entries.size(); }

    /// The armature name a path registers under: the file name without its suffix.
    static std::string armatureNameOf(std::string_view path);

private:
    std::map<std::string, RefPtr<ArmatureData>, std::less<>> m_entries;
    ArmatureDataCache* m_previous = nullptr;  // the instance `get()` gave before this one
};

}  // namespace eng
