/*
 * Encodes RGBA pixels as a PNG by cutting the rows into bands, compressing them on several threads
 * and joining the results into one image data chunk. `writePngFile` plans the bands, hands the
 * later ones to helper threads and does the first itself. Each `compressBand` call writes only to
 * its own `Band`, so the threads share nothing but the pixels they read, and the results are
 * looked at only after the joins. `writeStream` then writes the bands in row order and merges
 * their checksums. The file is opened only once every band has succeeded, and is removed again if
 * writing fails.
 */
#include "engine/render/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

namespace {

// Bands of at least this many rows; fewer bands for small pictures, at most
// one per thread.
constexpr int kMinRowsPerBand = 64;
// The calling thread counts too, so at most three helpers are started.
constexpr unsigned kMaxThreads = 4;

// `firstRow`, `rows` and `last` are set before the band is handed to a thread; the other fields
// are the output of `compressBand`.
struct Band {
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    std::vector<std::uint8_t> compressed;
    uLong adler = 1;  // of the filtered rows
    // `adler32_combine` needs the length of the piece it appends, not just its checksum.
    std::size_t filteredSize = 0;
    // Stays false when `compressBand` returns early, which makes the whole picture fail.
    bool ok = false;
};

/// Each row gets the "sub" filter: a leading 1, then each byte minus the byte
/// four to its left. The band is deflated on its own (raw, no header); every
/// band but the last ends on a byte boundary without closing the stream, so
/// the bands' outputs joined in order are one valid stream.
void compressBand(Band& band, int width, const std::uint8_t* pixels, int pitch)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // One extra byte per row for the filter type: a width of 100 gives 401 bytes a row.
    std::vector<std::uint8_t> filtered((rowBytes + 1) * static_cast<std::size_t>(band.rows));
    std::uint8_t* out = filtered.data();
    for (int r = 0; r < band.rows; ++r) {
        const std::uint8_t* row =
            pixels + static_cast<std::ptrdiff_t>(band.firstRow + r) * pitch;
        *out++ = 1;
        // The first pixel has no left neighbour, which the filter counts as zero, so its bytes are
        // copied unchanged.
        const std::size_t head = std::min<std::size_t>(4, rowBytes);
        std::memcpy(out, row, head);
        for (std::size_t i = head; i < rowBytes; ++i) {
            // The difference wraps modulo 256: 3 after 5 is stored as 254, and a reader adding 5
            // gets back to 3.
            out[i] = static_cast<std::uint8_t>(row[i] - row[i - 4]);
        }
        out += rowBytes;
    }
    band.filteredSize = filtered.size();
    band.adler = adler32_z(1, filtered.data(), filtered.size());

    z_stream z{};
    // Negative window bits ask for raw deflate, without the zlib header and trailer that
    // `writeStream` adds once around the joined bands.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) {
        return;
    }
    // The flush that ends a band adds a few bytes of its own, so the buffer gets some room beyond
    // the bound.
    band.compressed.resize(deflateBound(&z, filtered.size()) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = band.compressed.data();
    z.avail_out = static_cast<uInt>(band.compressed.size());
    const int result = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    // A sync flush can return Z_OK with output still pending; only room left in the buffer shows
    // that it was completed.
    band.ok = band.last ? result == Z_STREAM_END
                        : (result == Z_OK && z.avail_in == 0 && z.avail_out > 0);
    band.compressed.resize(band.compressed.size() - z.avail_out);
    deflateEnd(&z);
}

// PNG stores its numbers with the high byte first: 640 becomes 00 00 02 80.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Writes length, type, data and CRC. The `more` parts follow `data` as if they were one block,
// which spares copying the bands together; the CRC covers the type and the data but not the
// length.
bool writeChunk(std::FILE* file, const char (&type)[5], const std::uint8_t* data,
                std::size_t size, const std::vector<const std::vector<std::uint8_t>*>& more = {})
{
    std::size_t total = size;
    for (const auto* part : more) {
        total += part->size();
    }
    std::vector<std::uint8_t> head;
    putBigEndian(head, static_cast<std::uint32_t>(total));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(type), 4);
    bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    // IEND has no data, and `crc32_z` given a null buffer would return its start value and lose
    // the CRC of the type.
    if (size > 0) {
        crc = crc32_z(crc, data, size);
        ok = ok && std::fwrite(data, 1, size, file) == size;
    }
    for (const auto* part : more) {
        crc = crc32_z(crc, part->data(), part->size());
        ok = ok && std::fwrite(part->data(), 1, part->size(), file) == part->size();
    }
    std::vector<std::uint8_t> tail;
    putBigEndian(tail, static_cast<std::uint32_t>(crc));
    return ok && std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

bool writeStream(std::FILE* file, int width, int height, std::vector<Band>& bands)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::fwrite(kSignature, 1, sizeof kSignature, file) != sizeof kSignature) {
        return false;
    }
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    if (!writeChunk(file, "IHDR", header.data(), header.size())) {
        return false;
    }
    // The zlib wrapper around the joined bands: a header for the fastest
    // level, and the checksum of all filtered rows.
    uLong adler = 1;
    for (const Band& band : bands) {
        // Gives the checksum of the rows in sequence without reading them again; the bands must be
        // combined in picture order.
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredSize));
    }
    const std::vector<std::uint8_t> zlibHead = {0x78, 0x01};
    std::vector<std::uint8_t> zlibTail;
    putBigEndian(zlibTail, static_cast<std::uint32_t>(adler));
    std::vector<const std::vector<std::uint8_t>*> parts;
    for (const Band& band : bands) {
        parts.push_back(&band.compressed);
    }
    parts.push_back(&zlibTail);
    return writeChunk(file, "IDAT", zlibHead.data(), zlibHead.size(), parts) &&
           writeChunk(file, "IEND", nullptr, 0);
}

}  // namespace

bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* pixels,
                  int pitch)
{
    if (width <= 0 || height <= 0 || !pixels || pitch < width * 4) {
        return false;
    }
    // `hardware_concurrency` may return 0 when the number is not known.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // With four cores, 200 rows make three bands; 50 rows divide to 0, which is raised to one.
    const int count = std::clamp(height / kMinRowsPerBand, 1,
                                 static_cast<int>(std::min(cores, kMaxThreads)));
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int b = 0; b < count; ++b) {
        // Both ends come from the same rounded formula, so the bands meet without gap or overlap:
        // 200 rows in three bands start at 0, 66 and 133.
        bands[static_cast<std::size_t>(b)].firstRow = height * b / count;
        bands[static_cast<std::size_t>(b)].rows = height * (b + 1) / count - height * b / count;
        bands[static_cast<std::size_t>(b)].last = b + 1 == count;
    }
    std::vector<std::thread> helpers;
    try {
        for (std::size_t b = 1; b < bands.size(); ++b) {
            helpers.emplace_back(compressBand, std::ref(bands[b]), width, pixels, pitch);
        }
    } catch (const std::system_error&) {
        // No thread to be had: the remaining bands are done here.
    }
    compressBand(bands[0], width, pixels, pitch);
    // Helper number n took band n + 1, so this starts at the first band without a thread and does
    // nothing when all were started.
    for (std::size_t b = helpers.size() + 1; b < bands.size(); ++b) {
        compressBand(bands[b], width, pixels, pitch);
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (!std::all_of(bands.begin(), bands.end(), [](const Band& b) { return b.ok; })) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = writeStream(file, width, height, bands);
    // Buffered bytes may reach the disk only here, so a full disk can first show up as a failed
    // close.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
