/*
 * Produces table text and packs it into password archives that the data readers can open.
 * dkWriteTableArchive ties the steps together: it derives the entry name from the path, builds the
 * archive in memory and only then opens the target file.
 */
#include "game/data/dkTableWriter.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "rotwatch_settings.h"

#include "game/data/dkDataFiles.h"

std::string dkMakeTableText(const std::vector<std::string>& header,
                            const std::vector<std::vector<std::string>>& rows)
{
    std::string text;
    // Cells are written as they are, so a tab or line feed inside one would shift the columns or
    // rows. {"a", "b"} becomes "a\tb\n", and a row without cells still gives its line feed.
    const auto appendLine = [&text](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                text.push_back('\t');
            }
            text.append(cells[i]);
        }
        text.push_back('\n');
    };
    appendLine(header);
    for (const auto& row : rows) {
        appendLine(row);
    }
    return text;
}

std::vector<std::uint8_t> dkMakeDataArchive(const std::vector<eng::ZipEntryData>& entries)
{
    auto bytes = eng::writeZipArchive(entries, rotwatch::settings::kArchivePassword);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
}

bool dkWriteTableArchive(const std::string& zipPath, std::string_view text)
{
    // The entry name is derived from a path that names a folder, so make sure
    // a bare "unit.zip" still gets one.
    std::string entry;
    if (!dkZipEntryName(zipPath.find('/') == std::string::npos ? "./" + zipPath : zipPath, ".txt",
                        entry)) {
        return false;
    }
    eng::ZipEntryData data{entry, std::vector<std::uint8_t>(text.begin(), text.end())};
    const std::vector<std::uint8_t> bytes = dkMakeDataArchive({data});
    // An empty result means the archive could not be built; stopping here keeps the existing file
    // from being truncated.
    return !bytes.empty() && dkWriteFileBytes(zipPath, bytes);
}

bool dkWriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. It also flushes the
    // buffer, so a full disk may only show up here.
    return std::fclose(file) == 0 && written;
}
