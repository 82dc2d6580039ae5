#include "game/data/dkUserFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rotwatch_settings.h"

namespace {

constexpr std::size_t kBlock = 16;

void putLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Lowest byte first, whatever the machine's byte order: 300 is stored as 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t getLe32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::int32_t getLeInt32(const std::uint8_t* bytes)
{
    const std::uint32_t raw = getLe32(bytes);
    std::int32_t value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// Without a zero byte find returns npos, and substr then yields the whole text.
std::string_view upToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::optional<std::vector<std::uint8_t>> dkEncodeUserFile(std::string_view plaintext,
                                                          std::string_view key, const dkIv& iv)
{
    // The margin of one block keeps the rounded-up length within a signed 32-bit field, which is
    // how the decoder reads it.
    if (plaintext.empty() || plaintext.size() > static_cast<std::size_t>(INT_MAX) - kBlock) {
        return std::nullopt;
    }
    const std::size_t plainLength = plaintext.size();
    // Rounds up to whole blocks: 20 gives 35 / 16 * 16 = 32, while 16 gives 31 / 16 * 16 = 16 and
    // stays unpadded.
    const std::size_t paddedLength = (plainLength + kBlock - 1) / kBlock * kBlock;
    std::vector<std::uint8_t> padded(paddedLength, 0);
    std::memcpy(padded.data(), plaintext.data(), plainLength);

    std::vector<std::uint8_t> cipher;
    if (!dkAesCbcEncrypt(key, iv, padded, cipher)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> file;
    file.reserve(kUserFileHeaderSize + paddedLength);
    file.insert(file.end(), iv.begin(), iv.end());
    putLe32(file, static_cast<std::uint32_t>(paddedLength));
    putLe32(file, static_cast<std::uint32_t>(plainLength));
    // The decoder cuts the text at its first zero byte to drop the padding, so the hash covers the
    // same range. A plaintext with a zero byte inside would fail the decoder's length check.
    putLe32(file, dkDjb2(upToNul(plaintext)));
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

dkUserFileHeaderFault dkCheckUserFileHeader(std::int32_t padded, std::int32_t plain,
                                            std::uint64_t fileSize)
{
    using Fault = dkUserFileHeaderFault;
    // Every length comes from the file, so each is checked against the others
    // and against what the file holds.
    if (fileSize < kUserFileHeaderSize) {
        return Fault::TooShort;
    }
    if (padded <= 0) {
        return Fault::PaddedNotPositive;
    }
    if (padded % static_cast<std::int32_t>(kBlock) != 0) {
        return Fault::PaddedNotWholeBlocks;
    }
    if (static_cast<std::uint64_t>(padded) > fileSize - kUserFileHeaderSize) {
        return Fault::PaddedBeyondFile;
    }
    if (plain < 0) {
        return Fault::PlainNegative;
    }
    if (plain > padded) {
        return Fault::PlainBeyondPadded;
    }
    if (padded - plain >= static_cast<std::int32_t>(kBlock)) {
        return Fault::PaddingTooLong;
    }
    return Fault::None;
}

std::optional<std::string> dkDecodeUserFile(std::span<const std::uint8_t> file,
                                            std::string_view key, int* outPlainLength)
{
    if (file.size() < kUserFileHeaderSize) {
        return std::nullopt;
    }
    dkIv iv;
    std::memcpy(iv.data(), file.data(), iv.size());
    const std::int32_t padded = getLeInt32(file.data() + 16);
    const std::int32_t plain = getLeInt32(file.data() + 20);
    const std::uint32_t checksum = getLe32(file.data() + 24);
    if (dkCheckUserFileHeader(padded, plain, file.size()) != dkUserFileHeaderFault::None) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> decrypted;
    if (!dkAesCbcDecrypt(key, iv,
                         file.subspan(kUserFileHeaderSize, static_cast<std::size_t>(padded)),
                         decrypted)) {
        return std::nullopt;
    }
    if (outPlainLength) {
        *outPlainLength = plain;
    }
    const std::string_view text = upToNul(
        std::string_view(reinterpret_cast<const char*>(decrypted.data()), decrypted.size()));
    if (text.size() != static_cast<std::size_t>(plain) || dkDjb2(text) != checksum) {
        return std::nullopt;
    }
    return std::string(text);
}

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool readExactly(std::FILE* file, std::uint8_t* out, std::size_t size)
{
    return std::fread(out, 1, size, file) == size;
}

}  // namespace

std::optional<std::string> dkReadUserFile(const std::string& path, std::string_view key,
                                          int* outPlainLength)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size < static_cast<off_t>(kUserFileHeaderSize)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(kUserFileHeaderSize);
    if (!readExactly(file.get(), bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    const std::int32_t padded = getLeInt32(bytes.data() + 16);
    const std::int32_t plain = getLeInt32(bytes.data() + 20);
    if (dkCheckUserFileHeader(padded, plain, static_cast<std::uint64_t>(info.st_size)) !=
        dkUserFileHeaderFault::None) {
        return std::nullopt;
    }
    bytes.resize(kUserFileHeaderSize + static_cast<std::size_t>(padded));
    if (!readExactly(file.get(), bytes.data() + kUserFileHeaderSize,
                     static_cast<std::size_t>(padded))) {
        return std::nullopt;
    }
    return dkDecodeUserFile(bytes, key, outPlainLength);
}

bool dkWriteUserFile(const std::string& path, std::string_view plaintext, std::string_view key,
                     const dkSaveFaultHook& faults, std::string* whyFailed)
{
    const auto fail = [&](const char* why) {
        if (whyFailed) {
            *whyFailed = why;
        }
        return false;
    };
    dkIv iv;
    if (path.empty()) {
        return fail("no file name for the save");
    }
    if (!dkRandomIv(iv)) {
        return fail("the system's random source is unavailable");
    }
    const auto bytes = dkEncodeUserFile(plaintext, key, iv);
    if (!bytes) {
        return fail("the text could not be encrypted");
    }
    const auto readsBack = [&](const std::string& temp) {
        const auto back = dkReadUserFile(temp, key);
        return back && *back == plaintext;
    };
    return dkReplaceFileSafely(path, *bytes, readsBack, faults, whyFailed);
}

std::optional<std::string> dkDecodeEncriptedData(std::span<const std::uint8_t> bytes)
{
    return dkDecodeUserFile(bytes, rotwatch::settings::kUserFileKey);
}
