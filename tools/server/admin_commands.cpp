/*
 * Carries out the operator's commands on event codes, redemptions and supporter names against the
 * Store passed in, and turns each result into an exit code. runAdminCommand picks the handler from
 * the first two words. addCode and setSupporters check their whole input before they call the
 * store, so input refused here changes nothing. Codes go through canonicalCode first, which gives
 * the form that exchangeCode looks up. Results go to out as plain or tab-separated lines, and
 * reasons for failure go to err.
 */
#include "tools/server/admin_commands.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <limits>
#include <ostream>

#include "tools/server/event_exchange.h"

namespace rwserver {

namespace {

// Counted in bytes, so a UTF-8 name with accents reaches the limit with fewer letters.
constexpr std::size_t kMaxSupporterLength = 80;
constexpr std::size_t kMaxSupporters = 1000;

// The whole text must be one number within min and max, both included: "12x" fails because
// from_chars stops before the x, and a leading blank or plus sign fails as well. A number too big
// for T comes back in ec. out is written only on success, so callers keep their old value on
// failure.
template <class T>
bool parseNumber(std::string_view text, T& out, T min, T max)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        return false;
    }
    out = value;
    return true;
}

// Writes UTC in the long form that parseUtcTime reads, so a listed expiry can be given back to
// --expires.
std::string formatTime(UnixTime time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

int usage(std::ostream& err, const std::string& why)
{
    err << "rotwatch-server: " << why << '\n';
    return kExitUsage;
}

// Takes the options and CODE in any order; a repeated option overwrites the earlier value, while a
// second bare word is refused. An option standing last has no value, matches no branch and ends up
// as "unexpected".
int addCode(const std::vector<std::string>& words, Store& store, std::ostream& out,
            std::ostream& err)
{
    EventCode code;
    bool haveGrant = false;
    bool haveUses = false;
    std::string name;
    // Words 0 and 1 are "codes add".
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (word == "--grant" && hasValue) {
            const std::string& grant = words[++i];
            // "add_zcoin:50" splits into the kind add_zcoin and the amount 50. Zero is a valid
            // amount, so set_zcoin:0 makes a code that empties the balance.
            const std::size_t colon = grant.find(':');
            const std::string kind = grant.substr(0, colon);
            if (colon == std::string::npos || (kind != "add_zcoin" && kind != "set_zcoin") ||
                !parseNumber<std::int32_t>(std::string_view(grant).substr(colon + 1), code.amount,
                                           0, std::numeric_limits<std::int32_t>::max())) {
                return usage(err, "--grant expects add_zcoin:N or set_zcoin:N (N from 0)");
            }
            code.setBalance = kind == "set_zcoin";
            haveGrant = true;
        } else if (word == "--uses" && hasValue) {
            if (!parseNumber<std::int32_t>(words[++i], code.maxUses, 1,
                                           std::numeric_limits<std::int32_t>::max())) {
                return usage(err, "--uses expects a whole number from 1");
            }
            haveUses = true;
        } else if (word == "--expires" && hasValue) {
            // Without this option expires stays empty, which listCodes shows as "never".
            code.expires = parseUtcTime(words[++i]);
            if (!code.expires) {
                return usage(err, "--expires expects YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ");
            }
        } else if (!word.starts_with("--") && name.empty()) {
            name = word;
        } else {
            return usage(err, "codes add: unexpected " + word);
        }
    }
    // A missing CODE leaves name empty, and canonicalCode answers that with an empty string too,
    // so one test covers both a missing and a malformed code. "gift-1" is stored as "GIFT-1".
    code.code = canonicalCode(name);
    if (code.code.empty()) {
        return usage(err, "codes add: CODE is 1 to 84 letters, digits, '-' or '_'");
    }
    // Flags are needed because an amount of 0 can't be told from an option that was left out.
    if (!haveGrant || !haveUses) {
        return usage(err, "codes add needs --grant and --uses");
    }
    if (!store.addCode(code)) {
        err << "rotwatch-server: the code " << code.code << " exists already or cannot be stored\n";
        return kExitFailed;
    }
    out << "added " << code.code << '\n';
    return kExitOk;
}

int listCodes(Store& store, std::ostream& out)
{
    out << "code\tgrant\tuses\texpires\n";
    for (const EventCode& code : store.listCodes()) {
        out << code.code << '\t' << (code.setBalance ? "set_zcoin:" : "add_zcoin:") << code.amount
            << '\t' << code.uses << '/' << code.maxUses << '\t'
            << (code.expires ? formatTime(*code.expires) : "never") << '\n';
    }
    return kExitOk;
}

// Reads and checks the complete file before the store is touched; a single bad line rejects it
// all.
int setSupporters(const std::string& path, Store& store, std::ostream& out, std::ostream& err)
{
    std::ifstream in(path);
    if (!in) {
        err << "rotwatch-server: cannot read " << path << '\n';
        return kExitFailed;
    }
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a Windows line ending. It goes before the empty
        // test so that such a blank line is skipped too, and before the marker comparison so that
        // it can't hide "__EVT".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        // The game reads the list line by line and "__EVT" is its marker.
        if (line.size() > kMaxSupporterLength || line == "__EVT" || names.size() >= kMaxSupporters) {
            err << "rotwatch-server: supporters are up to " << kMaxSupporters << " names of up to "
                << kMaxSupporterLength << " characters, never \"__EVT\"\n";
            return kExitFailed;
        }
        // The limit is tested before this push, so the 1000th name is still taken and a 1001st
        // fails the file.
        names.push_back(line);
    }
    if (!store.setSupporters(names)) {
        err << "rotwatch-server: cannot store the supporters\n";
        return kExitFailed;
    }
    out << names.size() << " supporters\n";
    return kExitOk;
}

}  // namespace

std::optional<UnixTime> parseUtcTime(std::string_view text)
{
    std::tm parts{};
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Reads a fixed-width run of digits, checking first that it lies inside text.
    auto field = [&](std::size_t at, std::size_t length, int& value, int min, int max) {
        return at + length <= text.size() &&
               parseNumber<int>(text.substr(at, length), value, min, max);
    };
    // The length test comes first so that the fixed positions 4 and 7 exist.
    const bool date = text.size() >= 10 && text[4] == '-' && text[7] == '-' &&
                      field(0, 4, year, 1970, 9999) && field(5, 2, month, 1, 12) &&
                      field(8, 2, day, 1, 31);
    if (!date) {
        return std::nullopt;
    }
    if (text.size() != 10) {
        // Only 20 characters fit the long form. Second 60 admits a leap second, which timegm
        // carries over: 12:00:60 gives the same time as 12:01:00.
        const bool time = text.size() == 20 && text[10] == 'T' && text[13] == ':' &&
                          text[16] == ':' && text[19] == 'Z' && field(11, 2, hour, 0, 23) &&
                          field(14, 2, minute, 0, 59) && field(17, 2, second, 0, 60);
        if (!time) {
            return std::nullopt;
        }
    }
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm takes the fields as UTC, where mktime would apply the machine's time zone. It also
    // normalises parts in place, which the day test below relies on.
    const std::time_t t = timegm(&parts);
    // timegm rolls 31 February into March; such a day is no date.
    if (parts.tm_mday != day) {
        return std::nullopt;
    }
    return static_cast<UnixTime>(t);
}

// Looks at the first word only; a wrong verb still counts as a command here and gets its usage
// message from runAdminCommand.
bool isAdminCommand(const std::vector<std::string>& words)
{
    return !words.empty() &&
           (words[0] == "codes" || words[0] == "redemptions" || words[0] == "supporters");
}

int runAdminCommand(const std::vector<std::string>& words, Store& store, std::ostream& out,
                    std::ostream& err)
{
    // A bare "codes" or "supporters" gives an empty verb, which matches no branch and ends in that
    // command's usage message.
    const std::string verb = words.size() > 1 ? words[1] : "";
    if (words.empty()) {
        return usage(err, "no command");
    }
    if (words[0] == "codes") {
        if (verb == "add") {
            return addCode(words, store, out, err);
        }
        if (verb == "list" && words.size() == 2) {
            return listCodes(store, out);
        }
        if (verb == "delete" && words.size() == 3) {
            // Lets the operator type the code in either case. A malformed code can't have been
            // stored through addCode, so it gets the same answer as an unknown one.
            const std::string code = canonicalCode(words[2]);
            if (code.empty() || !store.deleteCode(code)) {
                err << "rotwatch-server: no code " << words[2] << '\n';
                return kExitFailed;
            }
            out << "deleted " << code << '\n';
            return kExitOk;
        }
        return usage(err, "codes add|list|delete");
    }
    if (words[0] == "redemptions" && words.size() <= 2) {
        const std::string code = words.size() == 2 ? canonicalCode(words[1]) : "";
        out << "id\tcode\temail\ttime\n";
        for (const Redemption& r : store.listRedemptions(code)) {
            out << r.id << '\t' << r.code << '\t' << r.email << '\t' << formatTime(r.time) << '\n';
        }
        return kExitOk;
    }
    if (words[0] == "supporters") {
        if (verb == "list" && words.size() == 2) {
            for (const std::string& name : store.supporters()) {
                out << name << '\n';
            }
            return kExitOk;
        }
        if (verb == "set" && words.size() == 3) {
            return setSupporters(words[2], store, out, err);
        }
        return usage(err, "supporters list|set FILE");
    }
    return usage(err, "unknown command " + words[0]);
}

}  // namespace rwserver
