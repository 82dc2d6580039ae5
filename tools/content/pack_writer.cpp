/*
 * Puts bytes, text and one-entry archives on disk below a single root folder. The calls form a
 * chain: a table archive becomes an archive with a derived path, the archive is built in memory,
 * and archives and text both end in writeFile, which makes folders, counts and compares before it
 * writes. A failed step adds a message to m_failures, and the caller may go on with the next file.
 */
#include "tools/content/pack_writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/files/zip_archive.h"
#include "game/data/dkTableWriter.h"

namespace content {

namespace {

bool sameContent(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::error_code ec;
    // The cheap size test comes first. A missing file sets ec and counts as different, so it gets
    // written.
    if (std::filesystem::file_size(file, ec) != bytes.size() || ec) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    return old == bytes;
}

}  // namespace

PackWriter::PackWriter(std::string root) : m_root(std::move(root))
{
    std::error_code ec;
    std::filesystem::create_directories(m_root, ec);
    if (ec) {
        fail("cannot create the pack folder " + m_root + ": " + ec.message());
    }
}

bool PackWriter::writeFile(std::string_view path, const std::vector<std::uint8_t>& bytes)
{
    // `path` must be relative: joining an absolute path would discard m_root.
    const std::filesystem::path file = std::filesystem::path(m_root) / path;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        fail("cannot create the folder of " + std::string(path) + ": " + ec.message());
        return false;
    }
    // Counted before the comparison, so a second run that changes nothing still reports the whole
    // pack's files and bytes.
    ++m_fileCount;
    m_byteCount += bytes.size();
    if (sameContent(file, bytes)) {
        return true;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the one test below catches a failed open, write or flush.
    out.close();
    if (!out) {
        fail("cannot write " + std::string(path));
        return false;
    }
    return true;
}

bool PackWriter::writeText(std::string_view path, std::string_view text)
{
    return writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool PackWriter::writeArchive(std::string_view path, std::string_view entryName,
                              std::string_view text)
{
    std::vector<eng::ZipEntryData> entries(1);
    entries[0].name = std::string(entryName);
    entries[0].data.assign(text.begin(), text.end());
    const std::vector<std::uint8_t> archive = dkMakeDataArchive(entries);
    if (archive.empty()) {
        fail("cannot build the archive " + std::string(path));
        return false;
    }
    return writeFile(path, archive);
}

bool PackWriter::writeTableArchive(std::string_view folder, std::string_view base,
                                   std::string_view text)
{
    // Folder "data" and base "waves" give "data/waves.zip" with the entry "waves.txt".
    std::string path(folder);
    path.append("/").append(base).append(".zip");
    return writeArchive(path, std::string(base) + ".txt", text);
}

void PackWriter::fail(std::string_view message)
{
    m_failures.emplace_back(message);
}

}  // namespace content
