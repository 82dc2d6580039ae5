/*
 * Reads a particle emitter description from XML property-list text and writes one back as such
 * text. Reading caps the text size, lets pugixml parse it and walks the key and value pairs of the
 * top dictionary; readField finds the target for each key and checks type and range before
 * storing. Colours and vectors are nested dictionaries walked by the same helper. Failure travels
 * up as a plain false, and the caller gets nothing in place of a partial description. The reader
 * and the writer each spell out the key strings, so a renamed key must change in both.
 */
#include "engine/formats/particle_plist.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

namespace eng {

namespace {

// Far above anything the game uses; they keep a hostile file from asking for
// millions of particles or from feeding infinities into the simulation.
constexpr std::size_t kMaxTextBytes = 1u << 20;
// Counted in bytes, not characters, so a name in non-ASCII UTF-8 reaches it sooner.
constexpr std::size_t kMaxTextureName = 256;
constexpr int kMaxParticles = 10000;
constexpr float kMaxRate = 100000;
constexpr float kMaxSeconds = 100000;
constexpr float kMaxMagnitude = 1e6f;

// "Any" refers to the sign: the size is still held to the limit on both sides. Unit checks 0 to 1
// and ignores the limit passed along.
enum class Range { Any, NonNegative, Unit };

// Takes a real or an integer element. The text is trimmed first because from_chars does not skip
// whitespace; it does not take a leading plus either, so "+5" is refused. On failure out is
// untouched.
bool parseFloat(const pugi::xml_node& value, float& out)
{
    const std::string_view name = value.name();
    if (name != "real" && name != "integer") {
        return false;
    }
    std::string_view text = value.text().get();
    while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12px" is refused. from_chars also accepts "inf" and
    // "nan", which is why finiteness is tested here.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

bool inRange(float v, Range range, float limit)
{
    switch (range) {
    case Range::Any:
        return std::fabs(v) <= limit;
    case Range::NonNegative:
        return v >= 0 && v <= limit;
    case Range::Unit:
        return v >= 0 && v <= 1;
    }
    return false;
}

bool readNumber(const pugi::xml_node& value, float& out, Range range, float limit)
{
    float v = 0;
    if (!parseFloat(value, v) || !inRange(v, range, limit)) {
        return false;
    }
    out = v;
    return true;
}

/// Walks a <dict>: <key> followed by its value node. False on a broken pair.
bool forEachEntry(const pugi::xml_node& dict,
                  const std::function<bool(std::string_view, const pugi::xml_node&)>& visit)
{
    // Nodes that are not elements, such as stray text, are skipped both before a key and between a
    // key and its value. An empty dictionary succeeds without a visit.
    pugi::xml_node node = dict.first_child();
    while (node) {
        if (node.type() != pugi::node_element) {
            node = node.next_sibling();
            continue;
        }
        if (std::string_view(node.name()) != "key") {
            return false;
        }
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) {
            value = value.next_sibling();
        }
        // The key text lives in the XML document, so a visitor that wants to keep it must copy it.
        // A visitor returning false ends the walk.
        if (!value || !visit(node.text().get(), value)) {
            return false;
        }
        // Goes on after the value, not after the key. A repeated key is simply visited again, so
        // the later value wins.
        node = value.next_sibling();
    }
    return true;
}

// Channels the dictionary does not name keep what out already held, and unknown names are passed
// over. A dictionary with only "red" at 0.5 changes just the red channel.
bool readColor(const pugi::xml_node& value, Color4F& out)
{
    if (std::string_view(value.name()) != "dict") {
        return false;
    }
    return forEachEntry(value, [&](std::string_view key, const pugi::xml_node& v) {
        float* channel = key == "red"     ? &out.r
                         : key == "green" ? &out.g
                         : key == "blue"  ? &out.b
                         : key == "alpha" ? &out.a
                                          : nullptr;
        return !channel || readNumber(v, *channel, Range::Unit, 1);
    });
}

// The same range applies to both components, which lets gravity point either way while a negative
// position variance is refused.
bool readVector(const pugi::xml_node& value, Vec2& out, Range range)
{
    if (std::string_view(value.name()) != "dict") {
        return false;
    }
    return forEachEntry(value, [&](std::string_view key, const pugi::xml_node& v) {
        float* component = key == "x" ? &out.x : key == "y" ? &out.y : nullptr;
        return !component || readNumber(v, *component, range, kMaxMagnitude);
    });
}

// Stores one entry in d. False means a known key with a value of the wrong type or range.
bool readField(std::string_view key, const pugi::xml_node& value, ParticleDescription& d)
{
    struct NumberField {
        std::string_view key;
        float ParticleDescription::*member;
        Range range;
        float limit;
    };
    // One row per plain float field, with its allowed range; the member pointer lets a single loop
    // serve them all. A "duration" of -1 passes because its sign is free, while a "life" of -1 is
    // refused. A new float field needs a row here and a line in writeParticlePlist.
    static const NumberField kNumbers[] = {
        {"duration", &ParticleDescription::duration, Range::Any, kMaxSeconds},
        {"emissionRate", &ParticleDescription::emissionRate, Range::NonNegative, kMaxRate},
        {"life", &ParticleDescription::life, Range::NonNegative, kMaxSeconds},
        {"lifeVariance", &ParticleDescription::lifeVariance, Range::NonNegative, kMaxSeconds},
        {"angle", &ParticleDescription::angle, Range::Any, kMaxMagnitude},
        {"angleVariance", &ParticleDescription::angleVariance, Range::NonNegative, kMaxMagnitude},
        {"speed", &ParticleDescription::speed, Range::Any, kMaxMagnitude},
        {"speedVariance", &ParticleDescription::speedVariance, Range::NonNegative, kMaxMagnitude},
        {"startSize", &ParticleDescription::startSize, Range::NonNegative, kMaxMagnitude},
        {"startSizeVariance", &ParticleDescription::startSizeVariance, Range::NonNegative, kMaxMagnitude},
        {"endSize", &ParticleDescription::endSize, Range::NonNegative, kMaxMagnitude},
        {"endSizeVariance", &ParticleDescription::endSizeVariance, Range::NonNegative, kMaxMagnitude},
        {"startSpin", &ParticleDescription::startSpin, Range::Any, kMaxMagnitude},
        {"startSpinVariance", &ParticleDescription::startSpinVariance, Range::NonNegative, kMaxMagnitude},
        {"endSpin", &ParticleDescription::endSpin, Range::Any, kMaxMagnitude},
        {"endSpinVariance", &ParticleDescription::endSpinVariance, Range::NonNegative, kMaxMagnitude},
    };
    for (const NumberField& field : kNumbers) {
        if (field.key == key) {
            return readNumber(value, d.*field.member, field.range, field.limit);
        }
    }
    // The count passes through a float, which holds whole numbers up to the limit of 10000
    // exactly. The floor test refuses "10.5" inside an integer element.
    if (key == "maxParticles") {
        float v = 0;
        if (std::string_view(value.name()) != "integer" ||
            !readNumber(value, v, Range::NonNegative, kMaxParticles) || v != std::floor(v)) {
            return false;
        }
        d.maxParticles = static_cast<int>(v);
        return true;
    }
    if (key == "gravity") return readVector(value, d.gravity, Range::Any);
    if (key == "positionVariance") return readVector(value, d.positionVariance, Range::NonNegative);
    if (key == "startColor") return readColor(value, d.startColor);
    if (key == "startColorVariance") return readColor(value, d.startColorVariance);
    if (key == "endColor") return readColor(value, d.endColor);
    if (key == "endColorVariance") return readColor(value, d.endColorVariance);
    // A property-list boolean is carried by the element's name, so its text is not looked at.
    if (key == "additive") {
        const std::string_view name = value.name();
        if (name != "true" && name != "false") {
            return false;
        }
        d.additive = name == "true";
        return true;
    }
    // Both keys share the string and length checks. A "positionMode" other than the two known
    // words fails the read and does not fall back to a default.
    if (key == "texture" || key == "positionMode") {
        const std::string_view text = value.text().get();
        if (std::string_view(value.name()) != "string" || text.size() > kMaxTextureName) {
            return false;
        }
        if (key == "texture") {
            d.texture = text;
            return true;
        }
        if (text == "free" || text == "relative") {
            d.positionMode = text == "free" ? ParticlePositionMode::Free : ParticlePositionMode::Relative;
            return true;
        }
        return false;
    }
    return true;  // unknown keys are for newer readers
}

// Without a precision argument, to_chars gives the shortest text that reads back as the same
// float, so 0.1f becomes "0.1". It also ignores the locale, so the decimal separator stays a
// point, as from_chars expects.
std::string number(float v)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

void writeReal(std::ostringstream& out, std::string_view key, float v, const char* indent = "  ")
{
    out << indent << "<key>" << key << "</key><real>" << number(v) << "</real>\n";
}

void writeColor(std::ostringstream& out, std::string_view key, const Color4F& c)
{
    out << "  <key>" << key << "</key>\n  <dict>\n";
    writeReal(out, "red", c.r, "    ");
    writeReal(out, "green", c.g, "    ");
    writeReal(out, "blue", c.b, "    ");
    writeReal(out, "alpha", c.a, "    ");
    out << "  </dict>\n";
}

void writeVector(std::ostringstream& out, std::string_view key, const Vec2& v)
{
    out << "  <key>" << key << "</key>\n  <dict>\n";
    writeReal(out, "x", v.x, "    ");
    writeReal(out, "y", v.y, "    ");
    out << "  </dict>\n";
}

// Meant for element content: quotes are left alone, so the result does not suit attribute values.
// Each input character is handled once, so the ampersands added here are not escaped again.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<ParticleDescription> readParticlePlist(std::string_view text)
{
    // Tested before parsing, so oversized text costs no XML tree. Exactly 1048576 bytes still
    // passes.
    if (text.size() > kMaxTextBytes) {
        return std::nullopt;
    }
    pugi::xml_document document;
    // The length is passed along, so the view need not end in a zero byte. pugixml parses its own
    // copy, leaving the caller's text unchanged.
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return std::nullopt;
    }
    // A missing child gives a null node, and asking that for a child gives null again, so one test
    // covers both a missing plist and a missing dict.
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        return std::nullopt;
    }
    // Begins with the struct's defaults, which remain for keys the file does not have.
    ParticleDescription d;
    const bool ok = forEachEntry(dict, [&](std::string_view key, const pugi::xml_node& value) {
        return readField(key, value, d);
    });
    if (!ok) {
        return std::nullopt;
    }
    return d;
}

// Writes fields even at their default values, so a saved emitter keeps its look if a default in
// the struct changes later.
std::string writeParticlePlist(const ParticleDescription& d)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // Written as an integer element because readField refuses a real one for this key.
    out << "  <key>maxParticles</key><integer>" << d.maxParticles << "</integer>\n";
    writeReal(out, "duration", d.duration);
    writeReal(out, "emissionRate", d.emissionRate);
    writeReal(out, "life", d.life);
    writeReal(out, "lifeVariance", d.lifeVariance);
    writeReal(out, "angle", d.angle);
    writeReal(out, "angleVariance", d.angleVariance);
    writeReal(out, "speed", d.speed);
    writeReal(out, "speedVariance", d.speedVariance);
    writeVector(out, "gravity", d.gravity);
    writeVector(out, "positionVariance", d.positionVariance);
    writeReal(out, "startSize", d.startSize);
    writeReal(out, "startSizeVariance", d.startSizeVariance);
    writeReal(out, "endSize", d.endSize);
    writeReal(out, "endSizeVariance", d.endSizeVariance);
    writeReal(out, "startSpin", d.startSpin);
    writeReal(out, "startSpinVariance", d.startSpinVariance);
    writeReal(out, "endSpin", d.endSpin);
    writeReal(out, "endSpinVariance", d.endSpinVariance);
    writeColor(out, "startColor", d.startColor);
    writeColor(out, "startColorVariance", d.startColorVariance);
    writeColor(out, "endColor", d.endColor);
    writeColor(out, "endColorVariance", d.endColorVariance);
    // The texture name is the one free text in the file, hence the escaping.
    out << "  <key>texture</key><string>" << escaped(d.texture) << "</string>\n";
    out << "  <key>additive</key>" << (d.additive ? "<true/>" : "<false/>") << "\n";
    out << "  <key>positionMode</key><string>"
        << (d.positionMode == ParticlePositionMode::Free ? "free" : "relative") << "</string>\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

}  // namespace eng
