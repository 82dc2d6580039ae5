/*
 * Runs one data-tool command per call and turns its outcome into an exit code. rwDataTool picks
 * the handler by command name and argument count, so the handlers index args without checking its
 * size again. Results go to out. A failure goes through bad, which writes one line to err and
 * supplies the code to return. Apart from checkTable, which may bring up a platform and file
 * utilities for the length of its call, the handlers share no state beyond the build's settings.
 */
#include "tools/rotwatch-data/data_tool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "rotwatch_settings.h"

#include "engine/backends/headless/headless_platform.h"
#include "engine/files/file_utils.h"
#include "engine/files/zip_archive.h"
#include "game/data/DKgamedata.h"
#include "game/data/dkTableWriter.h"
#include "game/data/dkUserFile.h"

namespace {

constexpr const char* kUsage =
    "usage: rotwatch-data cat ARCHIVE [ENTRY]\n"
    "       rotwatch-data pack DIR ARCHIVE\n"
    "       rotwatch-data decrypt USERFILE\n"
    "       rotwatch-data encrypt PLAINTEXT USERFILE\n"
    "       rotwatch-data check TABLE\n";

// An empty file gives an empty vector, not nullopt, so callers that can't use empty input must
// test for it themselves.
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path)
{
    std::error_code ec;
    // Tested before opening because some standard libraries open a folder as a stream without an
    // error. With ec, a failed status query counts as "not a regular file" instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

int bad(std::ostream& err, std::string_view reason)
{
    err << "rotwatch-data: " << reason << '\n';
    return kDataToolBadData;
}

int catArchive(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto archive = readBytes(args[1]);
    if (!archive) {
        return bad(err, "cannot read " + args[1]);
    }
    // Two arguments mean no ENTRY was given. Listing names takes no password; reading an entry
    // below does.
    if (args.size() == 2) {
        const auto names = eng::listZipEntries(*archive);
        if (!names) {
            return bad(err, args[1] + " is not a ZIP archive");
        }
        for (const std::string& name : *names) {
            out << name << '\n';
        }
        return kDataToolOk;
    }
    const auto entry = eng::readZipEntry(*archive, args[2], rotwatch::settings::kArchivePassword);
    if (!entry) {
        return bad(err, "no readable entry " + args[2] + " in " + args[1] +
                            " (missing, damaged or another password)");
    }
    // Written as raw bytes with no newline added, since an entry may be binary and hold zero
    // bytes.
    out.write(reinterpret_cast<const char*>(entry->data()),
              static_cast<std::streamsize>(entry->size()));
    return kDataToolOk;
}

int packArchive(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(args[1], ec)) {
        return bad(err, args[1] + " is not a folder");
    }
    std::vector<std::filesystem::path> files;
    // Doesn't descend: subfolders and their contents are left out of the archive.
    for (const auto& item : std::filesystem::directory_iterator(args[1], ec)) {
        if (item.is_regular_file(ec)) {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());  // a stable order keeps the directory reproducible
    std::vector<eng::ZipEntryData> entries;
    for (const auto& file : files) {
        auto bytes = readBytes(file.string());
        if (!bytes) {
            return bad(err, "cannot read " + file.string());
        }
        // Stored under the bare file name, so DIR doesn't become part of the entry name:
        // data/a.txt is packed as a.txt.
        entries.push_back({file.filename().string(), std::move(*bytes)});
    }
    const std::vector<std::uint8_t> archive = dkMakeDataArchive(entries);
    // An empty archive counts as failure and is caught before the write, so the target isn't
    // touched.
    if (archive.empty() || !dkWriteFileBytes(args[2], archive)) {
        return bad(err, "cannot write " + args[2]);
    }
    out << "packed " << entries.size() << " files into " << args[2] << '\n';
    return kDataToolOk;
}

int decryptUserFile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto text = dkReadUserFile(args[1], rotwatch::settings::kUserFileKey);
    if (!text) {
        return bad(err, args[1] + " is not a readable user file (missing, damaged or another key)");
    }
    out << *text;
    return kDataToolOk;
}

int encryptUserFile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto plain = readBytes(args[1]);
    if (!plain) {
        return bad(err, "cannot read " + args[1]);
    }
    const std::string text(plain->begin(), plain->end());
    // Checked before writing, so refused input leaves an existing USERFILE as it was.
    if (text.empty() || text.find('\0') != std::string::npos) {
        return bad(err, args[1] + " is empty or holds a zero byte");
    }
    if (!dkWriteUserFile(args[2], text, rotwatch::settings::kUserFileKey)) {
        return bad(err, "cannot write " + args[2]);
    }
    out << "wrote " << args[2] << '\n';
    return kDataToolOk;
}

int checkTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The loaders report through the platform's message boxes and read through
    // the file utilities, so the tool brings up its own when none is running.
    std::unique_ptr<eng::headless::HeadlessPlatform> ownPlatform;
    // Null both when no platform runs and when one of another type does; the inner test tells the
    // two apart.
    auto* platform = dynamic_cast<eng::headless::HeadlessPlatform*>(eng::Platform::get());
    if (!platform) {
        if (eng::Platform::get()) {
            return bad(err, "another platform is running");
        }
        ownPlatform = std::make_unique<eng::headless::HeadlessPlatform>();
        platform = ownPlatform.get();
    }
    platform->setEchoMessageBoxes(false);
    // A platform that was already running may hold older boxes. With 2 before and 5 after the
    // load, boxes 2 to 4 are printed and shown is 3.
    const std::size_t before = platform->getMessageBoxes().size();
    // Declared after ownPlatform, so it is destroyed first, while the platform still exists.
    std::unique_ptr<eng::FileUtils> ownFiles;
    if (!eng::FileUtils::get()) {
        const std::string here = std::filesystem::current_path().string();
        ownFiles = std::make_unique<eng::FileUtils>(here, here);
    }
    const std::string path = std::filesystem::absolute(args[1]).string();
    const int rows = DKgamedata::checkTable(path);
    const auto& boxes = platform->getMessageBoxes();
    // Printed before the result is judged, so a failed load shows its messages too.
    for (std::size_t i = before; i < boxes.size(); ++i) {
        out << boxes[i].title << ": " << boxes[i].text << '\n';
    }
    const std::size_t shown = boxes.size() - before;
    if (rows < 0) {
        return bad(err, "cannot read " + args[1] + " or its name is no known table");
    }
    if (shown > 0) {
        return bad(err, args[1] + ": " + std::to_string(shown) + " message(s) from the loader");
    }
    out << args[1] << ": " << rows << " entries, no messages\n";
    return kDataToolOk;
}

}  // namespace

int rwDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // With no arguments the command is empty, matches no branch and ends at the usage text.
    const std::string command = args.empty() ? "" : args[0];
    const std::size_t n = args.size();
    if (command == "cat" && (n == 2 || n == 3)) {
        return catArchive(args, out, err);
    }
    if (command == "pack" && n == 3) {
        return packArchive(args, out, err);
    }
    if (command == "decrypt" && n == 2) {
        return decryptUserFile(args, out, err);
    }
    if (command == "encrypt" && n == 3) {
        return encryptUserFile(args, out, err);
    }
    if (command == "check" && n == 2) {
        return checkTable(args, out, err);
    }
    err << kUsage;
    return kDataToolUsage;
}
