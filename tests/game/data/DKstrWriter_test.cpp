/*
 * Checks the encrypted text files of the game from both ends, by writing them, reading them back
 * and damaging them. The writer gathers numbered lines, ends each with a newline, pads the text to
 * 16-byte blocks, encrypts it and puts it behind a 28-byte header. That header holds a 16-byte
 * vector, the padded length N at offset 16, the plain length L at 20 and a checksum of the plain
 * text at 24. The later tests call the encode, decode and header functions directly, so that a
 * single broken rule can be told from the others. Tests that use files start a headless app first,
 * because plain file names resolve inside its writable directory.
 */
#include "game/data/DKstrWriter.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "game/data/DKstrParser.h"
#include "game/data/dkUserFile.h"
#include "tests/fixtures/data_fixtures.h"
#include "tests/support/headless_app.h"

namespace {

// Starts at the highest of the four bytes and shifts it up, so the byte at the given offset ends
// lowest: 10 00 00 00 in hex reads as 16. The cast to unsigned char keeps bytes from 0x80 up from
// being sign-extended over the rest.
std::uint32_t le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

}  // namespace

TEST(DKstrWriter, FramesLinesIntoWholeBlocks)
{
    struct Case {
        std::string line;
        std::uint32_t plain;
        std::uint32_t padded;
    };
    // The newline counts as text. 15 letters and a newline fill one block exactly, and no extra
    // padding block follows; 16 letters and a newline make 17 bytes, which round up to 32.
    const Case cases[] = {{std::string(15, 'a'), 16, 16}, {std::string(16, 'a'), 17, 32}};
    for (const Case& c : cases) {
        test::HeadlessApp app;
        DKstrWriter writer;
        writer.writeStr(c.line, 0);
        ASSERT_TRUE(writer.flushEncripted("playerdat1.txt"));
        const std::string file = test::readFileBytes(app.writableDir() + "playerdat1.txt");
        ASSERT_EQ(file.size(), 28u + c.padded);
        EXPECT_EQ(le32(file, 16), c.padded);
        EXPECT_EQ(le32(file, 20), c.plain);
        // The checksum covers the plain text with its newline, without the padding, so it can be
        // checked only after decryption.
        EXPECT_EQ(le32(file, 24), dkDjb2(c.line + "\n"));
        for (std::size_t i = 0; i < 16; ++i) {
            const auto b = static_cast<unsigned char>(file[i]);
            EXPECT_TRUE(b >= 1 && b <= 253) << int(b);
        }
        // Saving goes through a .tmp file beside the target, which must be gone once the save has
        // succeeded.
        EXPECT_FALSE(std::filesystem::exists(app.writableDir() + "playerdat1.txt.tmp"));
    }
}

TEST(DKstrWriter, LinesReadBackAtTheirNumbers)
{
    test::HeadlessApp app;
    DKstrWriter writer;
    writer.writeStr("playerdata", 0);
    // Number 1 is skipped on purpose: the gap has to come back as an empty line, or the later
    // lines would move up and be read under wrong numbers.
    writer.writeInt(-42, 2);
    writer.writeFloat(0.5f, 3);
    writer.writeStr("#not a comment", 4);
    const std::vector<int> slots{8001, 4011, 0};
    writer.writeIntArray(&slots, 5);
    std::map<int, int> items;
    for (int id = 1000; id < 1200; ++id) {
        items[id] = id % 7 + 1;  // far beyond any fixed line buffer
    }
    writer.writeIntIntmap(&items, 6);
    // A null array still takes its line, so "end" stays at 8.
    writer.writeIntArray(nullptr, 7);
    writer.writeStr("end", 8);
    ASSERT_TRUE(writer.flushEncripted("playerdat2.txt"));

    DKstrParser parser;
    ASSERT_TRUE(parser.parseFromUserFileEncripted("playerdat2.txt", '\n', false));
    // The highest number written is 8, which makes nine lines from 0; the newline after the last
    // one must not count as a tenth.
    ASSERT_EQ(parser.getCount(), 9);
    EXPECT_STREQ(parser.getStrAt(0), "playerdata");
    EXPECT_STREQ(parser.getStrAt(1), "");
    EXPECT_EQ(parser.getIntAt(2, 0), -42);
    EXPECT_STREQ(parser.getStrAt(3), "0.500");
    EXPECT_STREQ(parser.getStrAt(4), "");  // a line starting with '#' reads back empty
    // A comma follows the last element too, so code that splits this text has to cope with an
    // empty tail.
    EXPECT_STREQ(parser.getStrAt(5), "8001,4011,0,");
    std::map<int, int> back;
    EXPECT_TRUE(parser.getIntIntMapAt(6, back));
    EXPECT_EQ(back, items);
    EXPECT_STREQ(parser.getStrAt(7), "");
    EXPECT_STREQ(parser.getStrAt(8), "end");
}

TEST(DKstrWriter, EmptyWriterTouchesNothing)
{
    test::HeadlessApp app;
    DKstrWriter writer;
    // With no lines there is nothing to encode, and the refusal has to come before a file is
    // created, or an empty save could replace a real one.
    EXPECT_FALSE(writer.flushEncripted("playerdat1.txt"));
    EXPECT_FALSE(std::filesystem::exists(app.writableDir() + "playerdat1.txt"));
    EXPECT_FALSE(std::filesystem::exists(app.writableDir() + "playerdat1.txt.tmp"));
}

TEST(DKstrWriter, FailedSaveKeepsTheOldFile)
{
    test::HeadlessApp app;
    DKstrWriter first;
    first.writeStr("old profile", 0);
    ASSERT_TRUE(first.flushEncripted("playerdat1.txt"));
    const std::string before = test::readFileBytes(app.writableDir() + "playerdat1.txt");

    // A directory where the temporary file must go makes the write fail.
    std::filesystem::create_directory(app.writableDir() + "playerdat1.txt.tmp");
    DKstrWriter second;
    second.writeStr("new profile", 0);
    EXPECT_FALSE(second.flushEncripted("playerdat1.txt"));
    EXPECT_EQ(test::readFileBytes(app.writableDir() + "playerdat1.txt"), before);
    // With false the name is looked up in the writable directory; the next test passes true along
    // with a full path.
    const auto text = DKstrWriter::loadEncripted("playerdat1.txt", false, 0, nullptr);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "old profile\n");
}

TEST(DKstrWriter, DamagedFilesReadAsAbsent)
{
    test::HeadlessApp app;
    DKstrWriter writer;
    writer.writeStr("line one", 0);
    writer.writeStr("line two", 1);
    ASSERT_TRUE(writer.flushEncripted("p.txt"));
    const std::string path = app.writableDir() + "p.txt";
    const std::string good = test::readFileBytes(path);
    int plain = -1;
    ASSERT_TRUE(DKstrWriter::loadEncripted(path, true, 0, &plain));
    // Two lines of 8 characters and a newline each give 9 + 9 = 18, so the good file has L 18 and
    // N 32. The damaged values below are chosen around these two numbers.
    EXPECT_EQ(plain, 18);

    // Takes the bytes by value, so each damaged copy starts from an unchanged good file.
    const auto setLe32 = [](std::string bytes, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        }
        return bytes;
    };
    // The two lengths are read as signed, so 0xfffffff0 is -16. 0x7ffffff0 is positive and a
    // multiple of 16, which leaves the file size to refuse it. L 17 leaves 15 bytes of padding,
    // which the header rules accept, so there the checksum has to notice the missing byte.
    std::vector<std::pair<const char*, std::string>> damaged = {
        {"checksum byte", good},
        {"ciphertext byte", good},
        {"truncated", good.substr(0, good.size() - 1)},
        {"header only", good.substr(0, 28)},
        {"shorter than a header", good.substr(0, 20)},
        {"empty", ""},
        {"N zero", setLe32(good, 16, 0)},
        {"N negative", setLe32(good, 16, 0xfffffff0u)},
        {"N huge", setLe32(good, 16, 0x7ffffff0u)},
        {"N not whole blocks", setLe32(good, 16, 31)},
        {"L negative", setLe32(good, 20, 0xffffffffu)},
        {"L beyond N", setLe32(good, 20, 33)},
        {"L too small", setLe32(good, 20, 17)},
    };
    // Offset 25 lies inside the checksum at 24 to 27, and offset 40 is the thirteenth ciphertext
    // byte, since the ciphertext starts at 28.
    damaged[0].second[25] ^= 1;
    damaged[1].second[40] ^= 1;
    for (const auto& [what, bytes] : damaged) {
        test::writeFileOrFail(path, bytes);
        EXPECT_FALSE(DKstrWriter::loadEncripted(path, true, 0, nullptr)) << what;
        DKstrParser parser;
        EXPECT_FALSE(parser.parseFromAESFile(path, '\n', false)) << what;
    }
    EXPECT_FALSE(DKstrWriter::loadEncripted("missing.txt", false, 0, nullptr));
    // A directory exists but cannot be read as a file, and must count as absent too.
    EXPECT_FALSE(DKstrWriter::loadEncripted(app.writableDir(), true, 0, nullptr));
}

TEST(dkUserFile, EncodesWithAGivenVectorExactly)
{
    dkIv iv{};
    for (std::size_t i = 0; i < iv.size(); ++i) {
        iv[i] = static_cast<std::uint8_t>(i + 1);
    }
    const std::string key = "0123456789abcdef";
    const auto file = dkEncodeUserFile("a\n", key, iv);
    ASSERT_TRUE(file);
    // The 28-byte header and one block: the two characters are padded to 16.
    ASSERT_EQ(file->size(), 44u);
    EXPECT_TRUE(std::equal(iv.begin(), iv.end(), file->begin()));
    const auto text = dkDecodeUserFile(*file, key);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "a\n");
    // This key also has 16 characters, so the refusal comes from the decrypted content and not
    // from the key's length.
    EXPECT_FALSE(dkDecodeUserFile(*file, "another key 16by"));
    EXPECT_FALSE(dkEncodeUserFile("", key, iv));
    EXPECT_FALSE(dkEncodeUserFile("x", "short", iv));
}

TEST(dkUserFile, EachHeaderCheckHasACaseOnlyItRefuses)
{
    using Fault = dkUserFileHeaderFault;
    constexpr std::uint64_t kHeader = kUserFileHeaderSize;
    // N must be a positive multiple of 16 that fits in the file after the header, and N - L must
    // lie between 0 and 15. So 48 with 33 leaves 15 and passes, while 48 with 18 leaves 30 and
    // fails.
    const struct {
        std::int32_t padded;
        std::int32_t plain;
        std::uint64_t fileSize;
        Fault fault;
    } cases[] = {
        {16, 16, kHeader - 1, Fault::TooShort},
        {0, 0, kHeader + 16, Fault::PaddedNotPositive},
        {-16, 0, kHeader + 16, Fault::PaddedNotPositive},
        {40, 30, kHeader + 48, Fault::PaddedNotWholeBlocks},  // L fits, the file holds 40
        {48, 40, kHeader + 47, Fault::PaddedBeyondFile},
        {16, -1, kHeader + 16, Fault::PlainNegative},
        {32, 33, kHeader + 32, Fault::PlainBeyondPadded},  // N - L < 16 holds
        {48, 18, kHeader + 48, Fault::PaddingTooLong},     // a whole block of zeros too many
        {48, 33, kHeader + 48, Fault::None},
        {48, 48, kHeader + 64, Fault::None},  // bytes after the ciphertext are not read
        {16, 1, kHeader + 16, Fault::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dkCheckUserFileHeader(c.padded, c.plain, c.fileSize), c.fault)
            << "N " << c.padded << " L " << c.plain << " size " << c.fileSize;
    }
}

TEST(dkUserFile, ExtraZeroPaddingIsRefusedEvenWithAValidChecksum)
{
    // 18 plaintext bytes padded with zeros to 48 instead of 32, encrypted
    // properly and framed with the right checksum: only the padding rule can
    // tell it from a good file.
    const std::string key = "0123456789abcdef";
    const std::string text = "line one\nline two\n";
    ASSERT_EQ(text.size(), 18u);
    dkIv iv{};
    iv.fill(9);
    std::vector<std::uint8_t> padded(text.begin(), text.end());
    padded.resize(48, 0);
    std::vector<std::uint8_t> cipher;
    ASSERT_TRUE(dkAesCbcEncrypt(key, iv, padded, cipher));
    std::vector<std::uint8_t> file(iv.begin(), iv.end());
    // The header fields in file order, N, L and checksum, each pushed low byte first.
    for (const std::uint32_t value : {48u, 18u, dkDjb2(text)}) {
        for (int shift = 0; shift < 32; shift += 8) {
            file.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    file.insert(file.end(), cipher.begin(), cipher.end());
    EXPECT_FALSE(dkDecodeUserFile(file, key));

    // The same text framed as the game frames it reads back.
    const auto good = dkEncodeUserFile(text, key, iv);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->size(), kUserFileHeaderSize + 32);
    EXPECT_EQ(dkDecodeUserFile(*good, key), text);
}

TEST(dkUserFile, EncryptedAssetsUseTheUserFileFraming)
{
    test::HeadlessApp app;
    DKstrWriter writer;
    writer.writeStr("asset body", 0);
    ASSERT_TRUE(writer.flushEncripted("asset.ccsx"));
    const std::string file = test::readFileBytes(app.writableDir() + "asset.ccsx");
    // The asset decoder takes no key from the caller, so it has to agree with the key and framing
    // that flushEncripted uses.
    const auto text = dkDecodeEncriptedData(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "asset body\n");
}
