#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// Writes the files of one content pack under a root folder. Every write goes
/// through here so that folders are made on demand, failures are collected in
/// one place and the run can end with a short summary. Write failures do not
/// stop the run: the generator reports all of them and then fails.
class PackWriter {
public:
    /// `root` is the pack's folder; it is created when missing.
    explicit PackWriter(std::string root);

    const std::string& getRoot() const { return m_root; }

    /// Writes `bytes` to "<root>/<path>", making its folders. The file is left
    /// untouched when it already holds exactly these bytes, so an unchanged
    /// pack keeps its time stamps.
    bool writeFile(std::string_view path, const std::vector<std::uint8_t>& bytes);
    bool writeText(std::string_view path, std::string_view text);
    /// Writes the password archive `path` holding the single entry `entryName`
    /// with `text`, encrypted with the build's archive password by the game's
    /// own archive writer.
    bool writeArchive(std::string_view path, std::string_view entryName, std::string_view text);
    /// A table archive "<folder>/<base>.zip" whose entry is "<base>.txt", the
    /// name the game derives from the archive's path.
    bool writeTableArchive(std::string_view folder, std::string_view base, std::string_view text);

    /// Records a content fault found by a module (bad data, not a failed write).
    void fail(std::string_view message);

    /// Deletes every file under the root that this writer did not write, so a
    /// pack never keeps files an older generator made. Call once, after every
    /// module has run. Only a folder that was empty or already held a pack
    /// (it carries a marker file) is cleaned; returns the number removed.
    int removeStaleFiles();

    bool hasFailed() const { return !m_failures.empty(); }
    const std::vector<std::string>& getFailures() const { return m_failures; }
    int getFileCount() const { return m_fileCount; }
    std::uint64_t getByteCount() const { return m_byteCount; }

private:
    std::string m_root;
    std::vector<std::string> m_failures;
    std::set<std::string> m_written;  // paths relative to the root
    bool m_mayClean = false;
    int m_fileCount = 0;
    std::uint64_t m_byteCount = 0;
};

}  // namespace content
