/*
 * Turns a profile into numbered text lines and back. Writing and reading share one enum of line
 * numbers, so a field must use the same entry on both sides. Reading fills a copy of the caller's
 * profile and assigns it only once every required line has parsed, so a rejected text changes
 * nothing. The last function adds the normalising step, which parsing alone leaves out.
 */
#include "game/progress/dkProfileFile.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "game/data/DKstrParser.h"
#include "game/data/DKstrWriter.h"
#include "game/progress/dkProfileCheck.h"
#include "game/progress/sProfileRecord.h"

namespace {

// Line numbers of the profile file. Stored files depend on them: never renumber.
enum Line {
    kMagic = 0,
    kName = 1,
    kVolEff = 2,
    kVolBgm = 3,
    kReserved4 = 4,
    kReserved5 = 5,
    kItems = 6,
    kMedals = 7,
    kUpgrades = 8,
    kSlots = 9,
    kZstarFree = 10,
    kZcoin = 11,
    kReserved12 = 12,
    kReserved13 = 13,
    kEquipExtra = 14,
    kZstar = 15,
    kUsedTowers = 16,
    kCartoons = 17,
    kClearData = 18,
    kMetZombies = 19,
    kTipIndex = 20,
};

// The float is carried as an integer; one beyond the int range must not be cast.
int floatAsInt(float value)
{
    // NaN compares false with both limits below and would otherwise reach the cast, where the
    // result is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // This is the largest float below 2^31, as floats of this size are 128 apart; INT_MAX itself
    // has no exact float.
    if (value >= 2147483520.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Cuts at a UTF-8 character boundary so a shortened name still renders. Line
// ends left on the name would be taken for part of the line break next time.
void copyName(char (&out)[sProfileRecord::kNameSize], std::string_view text)
{
    std::size_t n = text.size();
    // One byte is kept for the terminator, so at most 127 bytes of text fit. The byte at n is the
    // first one dropped; if it continues a character, the cut moves back to that character's first
    // byte. A two-byte character at 126 and 127 is therefore dropped whole, leaving n at 126.
    if (n >= sizeof out) {
        n = sizeof out - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
            --n;
        }
    }
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\f')) {
        --n;
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

std::string dkProfileText(const sProfileRecord& profile)
{
    DKstrWriter writer;
    writer.writeStr(kProfileMagic, kMagic);
    writer.writeStr(profile.name, kName);
    writer.writeFloat(profile.volEff, kVolEff);
    writer.writeFloat(profile.volBgm, kVolBgm);
    writer.writeInt(profile.reserved4, kReserved4);
    writer.writeInt(profile.reserved5, kReserved5);
    writer.writeIntIntmap(&profile.items, kItems);
    writer.writeIntArray(&profile.medals, kMedals);
    writer.writeIntIntmap(&profile.upgrades.states, kUpgrades);
    writer.writeIntArray(&profile.slots, kSlots);
    writer.writeInt(profile.zstarFree, kZstarFree);
    writer.writeInt(profile.zcoin, kZcoin);
    writer.writeInt(profile.reserved12, kReserved12);
    // The fraction is lost here: 2.7 is stored as 2 and reads back as 2.0.
    writer.writeInt(floatAsInt(profile.reserved13), kReserved13);
    writer.writeInt(profile.equipExtra, kEquipExtra);
    writer.writeInt(profile.zstar, kZstar);
    writer.writeIntArray(&profile.usedTowers, kUsedTowers);
    writer.writeIntArray(&profile.cartoons, kCartoons);
    writer.writeIntIntmap(&profile.clearData, kClearData);
    writer.writeIntArray(&profile.metZombies, kMetZombies);
    writer.writeInt(profile.tipIndex, kTipIndex);

    std::string text;
    for (const std::string& line : writer.getItems()) {
        text.append(line);
        text.push_back('\n');
    }
    return text;
}

bool dkParseProfileText(std::string_view text, sProfileRecord& profile)
{
    DKstrParser lines;
    if (!lines.parse(text, '\n', false)) {
        return false;
    }
    const char* magic = lines.getStrAt(kMagic);
    if (!magic || kProfileMagic != magic) {
        return false;
    }
    // Starting from the caller's profile carries over its slot number and the defaults that absent
    // lines leave in place.
    sProfileRecord read = profile;
    if (const char* name = lines.getStrAt(kName)) {
        copyName(read.name, name);
    }
    // Unlike the integers, a missing volume keeps the value the profile already had.
    read.volEff = lines.getFloatAt(kVolEff, read.volEff);
    read.volBgm = lines.getFloatAt(kVolBgm, read.volBgm);
    read.reserved4 = lines.getIntAt(kReserved4, 0);
    read.reserved5 = lines.getIntAt(kReserved5, 0);
    // Nothing tests the outcome of a list line, so unlike a map line it cannot reject the file.
    lines.getIntArrayAt(kMedals, read.medals);
    // A map line that holds anything but pairs was not written by the game.
    const auto mapLine = [&](int line, std::map<int, int>& out) {
        // A line past the end counts as success and leaves the map alone, which lets shorter files
        // load.
        return line >= lines.getCount() || lines.getIntIntMapAt(line, out);
    };
    if (!mapLine(kItems, read.items)) {
        return false;
    }
    read.equipExtra = lines.getIntAt(kEquipExtra, 7001);
    lines.getIntArrayAt(kSlots, read.slots);
    if (!mapLine(kUpgrades, read.upgrades.states)) {
        return false;
    }
    read.zstarFree = lines.getIntAt(kZstarFree, 0);
    read.zcoin = lines.getIntAt(kZcoin, 0);
    read.reserved12 = lines.getIntAt(kReserved12, 0);
    read.reserved13 = static_cast<float>(lines.getIntAt(kReserved13, 0));
    lines.getIntArrayAt(kCartoons, read.cartoons);
    lines.getIntArrayAt(kUsedTowers, read.usedTowers);
    if (!mapLine(kClearData, read.clearData)) {
        return false;
    }
    read.zstar = lines.getIntAt(kZstar, 0);
    lines.getIntArrayAt(kMetZombies, read.metZombies);
    read.tipIndex = lines.getIntAt(kTipIndex, 0);
    // The record's own assignment operator points the upgrades at this profile's free stars, not
    // at those of the local copy about to go away.
    profile = read;
    return true;
}

bool dkReadProfileText(std::string_view text, sProfileRecord& profile)
{
    if (!dkParseProfileText(text, profile)) {
        return false;
    }
    dkNormaliseProfile(profile);
    return true;
}
