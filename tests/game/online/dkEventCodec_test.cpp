/*
 * Checks the texts of the event exchange without a window or a server: encrypted requests,
 * encrypted grants, plain error replies and support lines. Requests are built by the codec and
 * decrypted by a test helper, while grants are made by a helper and parsed by the codec. The last
 * test compares both directions with fixed bytes, which would expose a mistake that the two sides
 * share.
 */
#include "game/online/dkEventCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/online/eventTestKit.h"

namespace {

using test::kReplyKey;
using test::kRequestKey;

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Splits "val1=<hex>&val2=<hex>" and decrypts val1 with the request key.
struct DecodedRequest {
    // Two digits for each encrypted byte, so one 16-byte block gives 32.
    std::string cipherHex;
    std::string ivHex;
    std::string plain;  // including any zero padding
};

DecodedRequest decodeRequest(const std::string& body)
{
    DecodedRequest out;
    const std::size_t amp = body.find("&val2=");
    // rfind with position 0 matches only at the start of the body. A body of another shape leaves
    // all three fields empty, and the caller's comparisons then fail.
    if (body.rfind("val1=", 0) != 0 || amp == std::string::npos) {
        return out;
    }
    out.cipherHex = body.substr(5, amp - 5);
    out.ivHex = body.substr(amp + 6);
    out.plain = test::decryptHexRequest(out.cipherHex, out.ivHex, kRequestKey);
    return out;
}

}  // namespace

TEST(dkEventCodec, PlaintextDropsEverySpaceFromEmailAndCode)
{
    EXPECT_EQ(dkEventPlaintext(" a@b.c ", "AB CD", 120), "a@b.c ABCD 120");
    // Both separators stay even when the fields are empty, which gives two spaces before the 0.
    EXPECT_EQ(dkEventPlaintext("", "", 0), "  0");
}

TEST(dkEventCodec, RequestIsZeroPaddedToWholeBlocksOnlyWhenNeeded)
{
    // Small values show that each byte keeps its leading zero, 1 as "01", while 253 gives "fd" and
    // 16 gives "10".
    const dkIv iv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 253, 16};
    struct Case {
        std::string plain;
        // Expected length after padding to whole blocks: 17 characters need 32 bytes and so 64
        // digits.
        std::size_t cipherHexDigits;
    };
    // The last row is the longest request, two fields of 84 characters and the largest int: 84 + 1
    // + 84 + 1 + 10 = 180 bytes, padded to 192, which is 384 digits.
    const Case cases[] = {
        {"abcdefghijklmnop", 32},   // 16 characters: one block, nothing added
        {"abcdefghijklmnopq", 64},  // 17: two blocks
        {"x@y.z CODE 0", 32},       // short: one block of padding
        {std::string(84, 'e') + " " + std::string(84, 'c') + " 2147483647", 384},
    };
    for (const Case& c : cases) {
        std::string body;
        ASSERT_TRUE(dkBuildEventCodeBody(c.plain, kRequestKey, iv, body)) << c.plain;
        const DecodedRequest request = decodeRequest(body);
        EXPECT_EQ(request.cipherHex.size(), c.cipherHexDigits) << c.plain;
        EXPECT_EQ(request.ivHex, "0102030405060708090a0b0c0d0efd10");
        std::string expected = c.plain;
        // Two digits stand for one byte, so half the digit count is the padded size, and resize
        // adds the zeros the codec is expected to add.
        expected.resize(c.cipherHexDigits / 2, '\0');
        EXPECT_EQ(request.plain, expected) << c.plain;
    }
}

TEST(dkEventCodec, RequestNeedsASixteenByteKey)
{
    // Starts filled to show that a refused key empties the output, so a caller cannot send an old
    // body by mistake.
    std::string body = "stale";
    EXPECT_FALSE(dkBuildEventCodeBody("a b 1", "short", dkIv{}, body));
    EXPECT_TRUE(body.empty());
    EXPECT_FALSE(dkBuildEventCodeBody("a b 1", std::string(17, 'k'), dkIv{}, body));
}

TEST(dkEventCodec, FreshVectorsAreLowerCaseHexOfBytesOneTo253)
{
    // The bytes are random, so the range is checked over 50 vectors, 800 bytes in all.
    for (int i = 0; i < 50; ++i) {
        // Starts as zeros, so a byte that dkRandomIv leaves unset fails the lower bound of 1.
        dkIv iv{};
        ASSERT_TRUE(dkRandomIv(iv));
        std::string body;
        ASSERT_TRUE(dkBuildEventCodeBody("a b 1", kRequestKey, iv, body));
        const std::string ivHex = body.substr(body.find("&val2=") + 6);
        ASSERT_EQ(ivHex.size(), 32u);
        EXPECT_EQ(ivHex.find_first_not_of("0123456789abcdef"), std::string::npos) << ivHex;
        for (std::uint8_t b : iv) {
            EXPECT_GE(b, 1);
            EXPECT_LE(b, 253);
        }
    }
}

TEST(dkEventCodec, HexAndBase64RoundTripAndRefuseMalformedText)
{
    // Lengths 0 to 6 cover every remainder of a division by three, and with it Base64 endings with
    // no, one and two padding signs.
    for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(dkBase64Decode(dkBase64Encode(bytesOf(text)), back)) << text;
        EXPECT_EQ(back, bytesOf(text));
        // The vector still holds the Base64 result here, so this also shows that decoding replaces
        // the old content and does not append to it.
        ASSERT_TRUE(dkHexDecode(dkHexEncode(bytesOf(text)), back));
        EXPECT_EQ(back, bytesOf(text));
    }
    EXPECT_EQ(dkBase64Encode(bytesOf("foobar")), "Zm9vYmFy");
    EXPECT_EQ(dkBase64Encode(bytesOf("fo")), "Zm8=");

    std::vector<std::uint8_t> out;
    // These break the length, which must be a multiple of four, the place or number of the padding
    // signs, or the alphabet: "Zg=a" has a letter after its padding, and spaces and line feeds are
    // not skipped.
    for (const char* bad : {"Zm9", "Zm9v=", "Zg=a", "=Zm9", "Zm 9", "Z===", "Zm9v\n"}) {
        EXPECT_FALSE(dkBase64Decode(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
    // Either an odd number of digits or a character that is no hex digit, a space included.
    for (const char* bad : {"a", "0g", "zz", "0 "}) {
        EXPECT_FALSE(dkHexDecode(bad, out)) << bad;
    }
    // Digits of both cases are accepted, and a zero byte is data like any other.
    ASSERT_TRUE(dkHexDecode("00FFaB", out));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x00, 0xff, 0xab}));
}

TEST(dkEventCodec, GrantsAddOrSetAndAlwaysCarryTheAmount)
{
    // The lines of a grant are the fixed name, a free note, the command, the amount and the
    // balance. For an add the last number does not turn on setBalance.
    const sEventGrant add =
        dkParseEventGrant(test::makeGrant("vc_rotwatch_item\nx\nadd_zcoin\n50\n0\n"), kReplyKey);
    EXPECT_EQ(add.error, dkGrantError::None);
    EXPECT_FALSE(add.setBalance);
    EXPECT_EQ(add.amount, 50);

    // Empty lines are skipped, so a server may separate fields with blank lines.
    const sEventGrant set = dkParseEventGrant(
        test::makeGrant("vc_rotwatch_item\n\nx\nset_zcoin\n50\n900\nfree text\n"), kReplyKey);
    EXPECT_EQ(set.error, dkGrantError::None);
    EXPECT_TRUE(set.setBalance);
    EXPECT_EQ(set.amount, 50);
    EXPECT_EQ(set.balance, 900);

    const sEventGrant largest = dkParseEventGrant(
        test::makeGrant("vc_rotwatch_item\nx\nadd_zcoin\n2147483647\n0002147483647\n"), kReplyKey);
    EXPECT_EQ(largest.error, dkGrantError::None);
    EXPECT_EQ(largest.amount, 2147483647);
    // Thirteen digits with leading zeros pass, so the limit is on the value and not on the number
    // of digits.
    EXPECT_EQ(largest.balance, 2147483647);
}

TEST(dkEventCodec, MalformedRepliesGetTheirCodes)
{
    // A well-formed vector, so rows that use it fail for another reason.
    const std::string iv32(32, 'a');
    // A valid grant that rows extend or put text around, so only the added part can be at fault.
    const std::string good = "vc_rotwatch_item\nx\nadd_zcoin\n50\n0\n";
    struct Case {
        const char* what;
        std::string body;
        dkGrantError error;
    };
    // The rows also fix which check speaks first. A text of 1024 characters is too long even if it
    // starts with "Error", and the plaintext of 21 is refused for its size before its three lines
    // are counted. The eleven-line row is the five valid lines and six more, and 2147483648 is one
    // above the largest int.
    const Case cases[] = {
        {"1024 characters", std::string(1024, 'A'), dkGrantError::TooLong},
        {"an error text of 1024", "Error" + std::string(1019, 'x'), dkGrantError::TooLong},
        {"empty", "", dkGrantError::Empty},
        {"spaces", "   ", dkGrantError::Empty},
        {"no space", "abc", dkGrantError::BadEnvelope},
        {"short vector", "QUJD abc", dkGrantError::BadEnvelope},
        {"two spaces", "QUJD  " + iv32, dkGrantError::BadEnvelope},
        {"trailing line feed", test::makeGrant(good) + "\n", dkGrantError::BadEnvelope},
        {"leading space", " " + test::makeGrant(good), dkGrantError::BadEnvelope},
        {"leading spaces", "   " + test::makeGrant(good), dkGrantError::BadEnvelope},
        {"bad Base64", "QUJ* " + iv32, dkGrantError::BadEnvelope},
        {"vector not hex", "QUJD " + std::string(31, 'a') + "g", dkGrantError::BadKeyOrIv},
        {"part block", dkBase64Encode(bytesOf("seventeen bytes!!")) + " " + iv32,
         dkGrantError::BadPlainSize},
        {"plaintext of 21", test::makeGrant("vc_rotwatch_item\na\nb\n"),
         dkGrantError::BadPlainSize},
        {"four lines", test::makeGrant("vc_rotwatch_item\nx\nadd_zcoin\n50\n"),
         dkGrantError::BadLineCount},
        {"eleven lines", test::makeGrant(good + "6\n7\n8\n9\n10\n11\n"),
         dkGrantError::BadLineCount},
        {"wrong name", test::makeGrant("vc_rotwatch_itemX\nx\nadd_zcoin\n50\n0\n"),
         dkGrantError::BadMagic},
        {"unknown command", test::makeGrant("vc_rotwatch_item\nx\nsub_zcoin\n50\n0\n"),
         dkGrantError::BadCommand},
        {"negative amount", test::makeGrant("vc_rotwatch_item\nx\nadd_zcoin\n-5\n0\n"),
         dkGrantError::BadCommand},
        {"amount beyond int", test::makeGrant("vc_rotwatch_item\nx\nadd_zcoin\n2147483648\n0\n"),
         dkGrantError::BadCommand},
        {"amount of 40 digits",
         test::makeGrant("vc_rotwatch_item\nx\nadd_zcoin\n" + std::string(40, '9') + "\n0\n"),
         dkGrantError::BadCommand},
        {"balance not digits", test::makeGrant("vc_rotwatch_item\nx\nset_zcoin\n50\n9o0\n"),
         dkGrantError::BadBalance},
        {"balance beyond int", test::makeGrant("vc_rotwatch_item\nx\nset_zcoin\n50\n99999999999\n"),
         dkGrantError::BadBalance},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dkParseEventGrant(c.body, kReplyKey).error, c.error) << c.what;
    }
    // A grant under the other key decrypts to noise, and no key of the wrong size is used.
    EXPECT_NE(dkParseEventGrant(test::makeGrant(good), kRequestKey).error, dkGrantError::None);
    EXPECT_EQ(dkParseEventGrant(test::makeGrant(good), "short").error, dkGrantError::BadKeyOrIv);
}

TEST(dkEventCodec, ErrorRepliesNeedTheirPrefixAndFitTheLimit)
{
    EXPECT_TRUE(dkIsEventErrorReply("Error"));
    EXPECT_TRUE(dkIsEventErrorReply("Error_code_used"));
    EXPECT_FALSE(dkIsEventErrorReply("Erro"));
    EXPECT_FALSE(dkIsEventErrorReply(""));
    EXPECT_FALSE(dkIsEventErrorReply(" Error"));
    // 5 + 1019 = 1024 characters, the length at which a grant is refused as too long too.
    EXPECT_FALSE(dkIsEventErrorReply("Error" + std::string(1019, 'x')));
    // The length is given because a view made from the bare literal would end at the zero byte,
    // leaving nothing to cut.
    EXPECT_EQ(dkUpToZero(std::string_view("Error\0tail", 10)), "Error");
}

TEST(dkEventCodec, SupportLinesAndTheEventMarker)
{
    struct Case {
        const char* body;
        std::vector<std::string> lines;
        bool eventEnabled;
    };
    // The marker counts only as the exact last line, and then it is taken out of the lines.
    // Elsewhere, or with a space after it, it is ordinary text. One line feed at the end adds no
    // line, but a blank line in the middle is kept.
    const Case cases[] = {
        {"", {}, false},
        {"__EVT", {}, true},
        {"__EVT\n", {}, true},
        {"a\nb", {"a", "b"}, false},
        {"a\n\nb\n", {"a", "", "b"}, false},
        {"a\n__EVT\nb", {"a", "__EVT", "b"}, false},
        {"a\n__EVT ", {"a", "__EVT "}, false},
        {"a\nb\n__EVT", {"a", "b"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        bool enabled = false;
        dkSplitSupportLines(c.body, lines, enabled);
        EXPECT_EQ(lines, c.lines) << c.body;
        EXPECT_EQ(enabled, c.eventEnabled) << c.body;
    }
}

// Both directions against bytes made outside the game (the openssl command
// line, AES-128-CBC without padding), so the codec is not only checked
// against itself.
TEST(dkEventCodec, MatchesAGrantAndARequestWorkedOutElsewhere)
{
    const std::string key = "rotwatch-grant16";
    const dkIv iv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const std::string ivHex = "0102030405060708090a0b0c0d0e0f10";

    // "vc_rotwatch_item\nnote\nadd_zcoin\n50\n900\n" and 9 zero bytes.
    const std::string grant =
        "hR6i1ZbQoCFZKZ1kwKi05svY8KA834sFEHrrMVB8sHfAIiuzC2LH8hCqTAIskRnr " + ivHex;
    // The text has 39 characters, and with 9 zeros it makes 48 bytes: three blocks, or 64 Base64
    // characters before the space.
    const sEventGrant parsed = dkParseEventGrant(grant, key);
    EXPECT_EQ(parsed.error, dkGrantError::None);
    EXPECT_FALSE(parsed.setBalance);
    EXPECT_EQ(parsed.amount, 50);
    // The balance is parsed for an add as well, so callers must look at setBalance before using
    // it.
    EXPECT_EQ(parsed.balance, 900);

    // "me@x.org EVT-2024 111" and 11 zero bytes.
    std::string body;
    // The 21 characters and 11 zeros make 32 bytes, so val1 has 64 digits. The vector is passed
    // in, not drawn at random, because the result is compared digit by digit.
    ASSERT_TRUE(dkBuildEventCodeBody(dkEventPlaintext("me@x.org", "EVT-2024", 111), key, iv, body));
    EXPECT_EQ(body, "val1=6cae4768d05059a71827385618548a7ed0e6dad40f3d42931d2afdc999ee3c84&val2=" +
                        ivHex);
}
