#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Where the game's files live: a read-only asset root (relative names such as
/// "ui/logo.png" resolve against it) and a writable directory for profiles and
/// other user files. One instance exists while the app or a test runs.
class FileUtils {
public:
    /// The live instance, or nullptr.
    static FileUtils* get();

    FileUtils(std::string assetRoot, std::string writableDir);
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    const std::string& getAssetRoot() const { return m_assetRoot; }
    /// Ends with a '/'.
    const std::string& getWritablePath() const { return m_writablePath; }

    /// An absolute path stays as it is; a relative one is looked up in the asset
    /// root. Returns the path to open; it need not exist.
    std::string fullPathForFilename(std::string_view path) const;
    bool isFileExist(std::string_view path) const;
    /// The whole file, or nothing when it cannot be read. An empty file gives an empty vector.
    std::optional<std::vector<std::uint8_t>> getFileData(std::string_view path) const;
    std::optional<std::string> getStringFromFile(std::string_view path) const;
    /// Removes a file; false when it could not be removed.
    bool removeFile(std::string_view path) const;

private:
    std::string m_assetRoot;
    std::string m_writablePath;
};

}  // namespace eng
