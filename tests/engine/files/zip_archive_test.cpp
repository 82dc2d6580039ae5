/*
 * Writes small archives in memory with writeZipArchive, then opens them with readZipEntry and
 * listZipEntries. Success yields a value and refusal yields an empty result, so the same truth
 * test serves the writer and both readers. The password given to the writer has to be given again
 * to read an entry.
 */
#include "engine/files/zip_archive.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

const std::string kPassword = "0123456789abcdef0123456789abcdef";

}  // namespace

TEST(ZipArchive, PasswordArchiveRoundTrips)
{
    const std::string big(100000, 'z');
    const auto archive = eng::writeZipArchive(
        {{"unit.txt", bytes("id\thp\n1\t7\n")}, {"big.txt", bytes(big)}, {"empty.txt", {}}},
        kPassword);
    ASSERT_TRUE(archive);
    EXPECT_EQ(eng::readZipEntry(*archive, "unit.txt", kPassword), bytes("id\thp\n1\t7\n"));
    EXPECT_EQ(eng::readZipEntry(*archive, "big.txt", kPassword), bytes(big));
    EXPECT_EQ(eng::readZipEntry(*archive, "empty.txt", kPassword), std::vector<std::uint8_t>());
}

TEST(ZipArchive, RefusesWhatItCannotOpen)
{
    const auto archive = eng::writeZipArchive({{"unit.txt", bytes("secret rows")}}, kPassword);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(eng::readZipEntry(*archive, "Unit.txt", kPassword));  // names are exact
    EXPECT_FALSE(eng::readZipEntry(*archive, "unit.txt", "wrong password"));
    EXPECT_FALSE(eng::readZipEntry(*archive, "unit.txt", ""));
    EXPECT_FALSE(eng::readZipEntry(*archive, "", kPassword));
    EXPECT_FALSE(eng::readZipEntry(bytes("PK not really"), "unit.txt", kPassword));
    EXPECT_FALSE(eng::readZipEntry({}, "unit.txt", kPassword));

    // A damaged archive must fail cleanly, wherever the damage is.
    for (std::size_t at = 0; at < archive->size(); at += 7) {
        auto damaged = *archive;
        // XOR with a non-zero constant changes the byte whatever it held, and the fresh copy per
        // pass keeps the damage to one byte. The read result is dropped because some bytes may not
        // affect this entry; the loop only asks that the call returns.
        damaged[at] ^= 0x5a;
        (void)eng::readZipEntry(damaged, "unit.txt", kPassword);
    }
    auto cut = *archive;
    // A zip's directory sits at its end, so the first half alone has lost the index needed to find
    // an entry.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(eng::readZipEntry(cut, "unit.txt", kPassword));
}

TEST(ZipArchive, WriterRejectsBadNamesAndKeepsUnencryptedOutputStable)
{
    EXPECT_FALSE(eng::writeZipArchive({{"", bytes("x")}}, kPassword));
    EXPECT_FALSE(eng::writeZipArchive({{"a.txt", bytes("x")}, {"a.txt", bytes("y")}}, kPassword));
    const auto empty = eng::writeZipArchive({}, kPassword);
    ASSERT_TRUE(empty);
    // With no entries a zip is just its end-of-directory record, which takes 22 bytes when it has
    // no comment.
    EXPECT_EQ(empty->size(), 22u);

    const auto first = eng::writeZipArchive({{"a.txt", bytes("same")}}, "");
    const auto second = eng::writeZipArchive({{"a.txt", bytes("same")}}, "");
    ASSERT_TRUE(first && second);
    // Equal input must give equal bytes, so nothing like the current time may leak into this
    // output.
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(eng::readZipEntry(*first, "a.txt", ""), bytes("same"));
}

TEST(ZipArchive, ListsEntriesInOrder)
{
    const auto archive =
        eng::writeZipArchive({{"b.txt", bytes("1")}, {"a.txt", bytes("2")}}, kPassword);
    ASSERT_TRUE(archive);
    // The names are given in reverse alphabetical order, so a listing that sorted them would fail.
    EXPECT_EQ(eng::listZipEntries(*archive), (std::vector<std::string>{"b.txt", "a.txt"}));
    EXPECT_FALSE(eng::listZipEntries(bytes("garbage")));
}
