#include "engine/files/zip_archive.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include <zip.h>

namespace eng {

namespace {

// 2020-01-01 00:00 in DOS form; a fixed time keeps generated packs reproducible
// and independent of the local time zone.
constexpr zip_uint16_t kFixedDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kFixedDosTime = 0;

constexpr std::size_t kReadChunk = 64 * 1024;

// The same moment as a time stamp. libzip derives the password check byte of
// an encrypted entry from its source's time rather than from the directory
// time, so encrypted entries take their time from the source instead.
constexpr time_t kFixedTime = 1577836800;

// An entry's bytes served to libzip with a fixed modification time.
struct FixedTimeBuffer {
    // Borrowed from the entry, which must outlive the source; libzip reads it only during
    // zip_close.
    const std::uint8_t* data = nullptr;
    zip_uint64_t size = 0;
    zip_uint64_t offset = 0;
    zip_error_t error{};
};

// Answers libzip's source commands; `state` is the FixedTimeBuffer, and what `out` and `length`
// mean depends on the command.
zip_int64_t serveFixedTimeBuffer(void* state, void* out, zip_uint64_t length,
                                 zip_source_cmd_t command)
{
    auto* buffer = static_cast<FixedTimeBuffer*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            // Rewinding here lets libzip open and read the same entry more than once.
            buffer->offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Never runs past the end: 100000 bytes asked for in pieces of 65536 give 65536, then
            // 34464, then 0, which tells libzip the data is over.
            const zip_uint64_t n = std::min(length, buffer->size - buffer->offset);
            if (n > 0) {
                std::copy_n(buffer->data + buffer->offset, n, static_cast<std::uint8_t*>(out));
            }
            buffer->offset += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            if (length < sizeof(zip_stat_t)) {
                zip_error_set(&buffer->error, ZIP_ER_INVAL, 0);
                return -1;
            }
            auto* stat = static_cast<zip_stat_t*>(out);
            zip_stat_init(stat);
            stat->size = buffer->size;
            stat->mtime = kFixedTime;
            // libzip uses only the fields whose bits are set here, so the fixed time would be
            // ignored without its bit.
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&buffer->error, out, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&buffer->error);
            // libzip sends this command when it drops the last reference, which ends the buffer's
            // life.
            delete buffer;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Seeking is not announced, so libzip treats the data as a forward-only stream. The
            // list ends with -1.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&buffer->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

zip_source_t* fixedTimeSource(zip_t* zip, const std::vector<std::uint8_t>& data)
{
    auto* buffer = new FixedTimeBuffer{data.data(), data.size(), 0, {}};
    zip_error_init(&buffer->error);
    zip_source_t* source = zip_source_function(zip, serveFixedTimeBuffer, buffer);
    // Without a source no free command will ever come, so the buffer is deleted here; otherwise
    // the callback does it.
    if (!source) {
        zip_error_fini(&buffer->error);
        delete buffer;
    }
    return source;
}

bool hasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Closes a read-only archive without writing anything back.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// What an archive without entries consists of: the end-of-directory record alone.
std::vector<std::uint8_t> emptyArchive()
{
    // The record is 22 bytes when it has no comment; after the signature, zeros stand for no
    // entries and an empty directory.
    std::vector<std::uint8_t> bytes(22, 0);
    const std::uint8_t signature[4] = {'P', 'K', 5, 6};
    std::copy(std::begin(signature), std::end(signature), bytes.begin());
    return bytes;
}

// Reads a source from start to end and closes it again, also after a read error. The caller keeps
// its reference and must still free it.
std::optional<std::vector<std::uint8_t>> readWholeSource(zip_source_t* source)
{
    if (zip_source_open(source) < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[kReadChunk];
    bool failed = false;
    for (;;) {
        const zip_int64_t got = zip_source_read(source, chunk, sizeof chunk);
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    zip_source_close(source);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}

/// Opens an archive held in memory for reading; null when it is not one. The
/// archive reads `archive` in place, so it must outlive the handle.
std::unique_ptr<zip_t, ArchiveCloser> openArchive(std::span<const std::uint8_t> archive)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);  // still ours when the open failed
    }
    return zip;
}

}  // namespace

std::optional<std::vector<std::string>> listZipEntries(std::span<const std::uint8_t> archive)
{
    if (archive.empty()) {
        return std::nullopt;
    }
    const auto zip = openArchive(archive);
    if (!zip) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name) {
            return std::nullopt;
        }
        names.emplace_back(name);
    }
    return names;
}

std::optional<std::vector<std::uint8_t>> readZipEntry(std::span<const std::uint8_t> archive,
                                                      std::string_view entryName,
                                                      std::string_view password)
{
    if (archive.empty() || entryName.empty() || hasNul(entryName) || hasNul(password)) {
        return std::nullopt;
    }
    const auto zip = openArchive(archive);
    if (!zip) {
        return std::nullopt;
    }

    const std::string name(entryName);
    const zip_int64_t index = zip_name_locate(zip.get(), name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(index), 0, &stat) < 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxZipEntrySize) {
        return std::nullopt;
    }

    const std::string pass(password);
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index_encrypted(
        zip.get(), static_cast<zip_uint64_t>(index), 0, pass.empty() ? nullptr : pass.c_str()));
    if (!file) {
        return std::nullopt;
    }

    // Grow while reading instead of trusting the directory's size up front, so
    // a forged size cannot make us allocate more than the entry really holds.
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[kReadChunk];
    while (data.size() < stat.size) {
        const zip_uint64_t want = std::min<zip_uint64_t>(sizeof chunk, stat.size - data.size());
        const zip_int64_t got = zip_fread(file.get(), chunk, want);
        if (got <= 0) {
            return std::nullopt;
        }
        data.insert(data.end(), chunk, chunk + got);
    }
    // Reading past the end makes libzip check the CRC, which is what catches a
    // wrong password that happened to pass the one-byte header check.
    if (zip_fread(file.get(), chunk, 1) != 0) {
        return std::nullopt;
    }
    return data;
}

// With a password every entry is encrypted, without one none is. One bad entry fails the whole
// archive.
std::optional<std::vector<std::uint8_t>> writeZipArchive(const std::vector<ZipEntryData>& entries,
                                                         std::string_view password)
{
    if (hasNul(password)) {
        return std::nullopt;
    }
    // Checked before any libzip object exists, so these returns have nothing to free.
    for (const ZipEntryData& entry : entries) {
        if (entry.name.empty() || hasNul(entry.name)) {
            return std::nullopt;
        }
    }
    // By default libzip writes no archive when there are no entries, so this case is built by
    // hand.
    if (entries.empty()) {
        return emptyArchive();
    }

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(target);
        return std::nullopt;
    }
    zip_source_keep(target);  // the bytes are read from it after zip_close

    const std::string pass(password);
    bool ok = true;
    for (const ZipEntryData& entry : entries) {
        // Either source only points at the entry's bytes; they are compressed later, in zip_close,
        // so `entries` must stay unchanged until then.
        zip_source_t* data = pass.empty()
                                 ? zip_source_buffer(zip, entry.data.data(), entry.data.size(), 0)
                                 : fixedTimeSource(zip, entry.data);
        if (!data) {
            ok = false;
            break;
        }
        // No overwrite flag is passed, so a duplicate name makes the add fail. On success the
        // archive owns the source.
        const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            ok = false;
            break;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Plain entries get the fixed time in the directory; encrypted ones already carry it in
        // their source.
        const bool timed =
            pass.empty() ? zip_file_set_dostime(zip, at, kFixedDosTime, kFixedDosDate, 0) == 0
                         : zip_file_set_encryption(zip, at, ZIP_EM_TRAD_PKWARE, pass.c_str()) == 0;
        if (zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 9) < 0 || !timed) {
            ok = false;
            break;
        }
    }
    // A failed zip_close leaves the archive open, so it still needs discarding. That drops the
    // archive's reference to the target, and the free after it drops the one kept above.
    if (!ok || zip_close(zip) < 0) {
        zip_discard(zip);
        zip_source_free(target);
        return std::nullopt;
    }
    // zip_close has released the archive and its reference; the kept one still holds the finished
    // bytes.
    auto bytes = readWholeSource(target);
    zip_source_free(target);
    return bytes;
}

}  // namespace eng
