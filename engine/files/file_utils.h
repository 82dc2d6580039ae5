#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Where the game's files live: a read-only asset root and a writable
/// directory for profiles and other user files. Both roots are held as
/// absolute paths, whatever the constructor was given (a relative one is
/// taken from the current folder at that moment), so the two never mix: a
/// relative path always names an asset, and a writable file is only ever
/// reached through the absolute path writablePathFor() gives. One instance
/// exists while the app or a test runs; a test may make a second one for a
/// while, which is live until it goes and the first is live again.
class FileUtils {
public:
    /// The live instance, or nullptr.
    static FileUtils* get();

    FileUtils(std::string assetRoot, std::string writableDir);
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// Absolute, ends with a '/'.
    const std::string& getAssetRoot() const { return m_assetRoot; }
    /// Absolute, ends with a '/'.
    const std::string& getWritablePath() const { return m_writablePath; }
    /// The absolute path of the file `name` in the writable directory.
    std::string writablePathFor(std::string_view name) const;

    /// An absolute path stays as it is; a relative one is an asset, looked up in
    /// the asset root. Returns the path to open; it need not exist.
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
    FileUtils* m_previous = nullptr;  // live again when this one goes
};

}  // namespace eng
