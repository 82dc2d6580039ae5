/*
 * Turns armature JSON text into an ArmatureDescription and back. Reading parses the whole text,
 * checks the header, then reads textures, bones and movements in that order, because a bone is
 * checked against the bones before it and a timeline against the finished bone list. The read
 * functions pull fields through a small reader that shares one success flag with its caller, and a
 * failure at any depth gives up the whole document instead of returning part of it. Writing walks
 * the same tree without checking the rules, and omits many optional values that equal the struct
 * defaults, which the reader starts from.
 */
#include "engine/formats/armature_json.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/formats/json_numbers.h"

namespace eng {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Name and version must both match exactly on reading, so raising the version makes the reader
// refuse files written with the previous number.
constexpr std::string_view kFormatName = "rotwatch-armature";
constexpr int kFormatVersion = 1;

// Our generator stays far below these; they only keep hostile files from
// asking for absurd amounts of memory or time.
constexpr std::size_t kMaxTextBytes = 16u << 20;
// Counted in bytes of UTF-8, not in characters. It applies to texture names and to all strings
// read through FieldReader::text.
constexpr std::size_t kMaxNameLength = 256;
constexpr std::size_t kMaxTextures = 64;
constexpr std::size_t kMaxBones = 256;
constexpr std::size_t kMaxDisplaysPerBone = 32;
constexpr std::size_t kMaxMovements = 512;
constexpr std::size_t kMaxKeysPerTimeline = 10000;
// A running total over all movements. The other limits alone would allow 512 × 256 × 10000 keys,
// about 1.3 billion.
constexpr std::size_t kMaxKeysInFile = 200000;
constexpr int kMaxFrames = 100000;
constexpr int kMaxZ = 10000;
// Also bounds rotations, in degrees, and display sizes.
constexpr double kMaxCoordinate = 1e6;
// Also bounds display anchors.
constexpr double kMaxScale = 1e4;
constexpr double kMaxSpeedScale = 1000;

// One table serves both directions, so a name written from it is also a name the reader accepts. A
// new blend factor needs a row here: without one it is written as "one" and cannot be read.
struct BlendName {
    BlendFactor factor;
    std::string_view name;
};
constexpr BlendName kBlendNames[] = {
    {BlendFactor::Zero, "zero"},
    {BlendFactor::One, "one"},
    {BlendFactor::SrcAlpha, "srcAlpha"},
    {BlendFactor::OneMinusSrcAlpha, "oneMinusSrcAlpha"},
    {BlendFactor::DstColor, "dstColor"},
    {BlendFactor::OneMinusDstColor, "oneMinusDstColor"},
};

std::string_view blendName(BlendFactor factor)
{
    for (const BlendName& entry : kBlendNames) {
        if (entry.factor == factor) {
            return entry.name;
        }
    }
    return "one";
}

// Reads one object's fields; the first problem clears `ok`, and every later
// read is then a harmless no-op, so callers check once at the end.
class FieldReader {
public:
    // Keeps references only, so both the JSON value and the flag must outlive the reader. Several
    // readers may share a flag; a flag that is already false stays false.
    FieldReader(const Json& object, bool& ok) : m_object(object), m_ok(ok)
    {
        if (!m_object.is_object()) {
            m_ok = false;
        }
    }

    // Null means either that the key is absent or that an earlier read failed; looking up a key
    // never fails the read itself. The pointer leads into the parsed document and is valid only as
    // long as that is.
    const Json* find(std::string_view key) const
    {
        if (!m_ok) {
            return nullptr;
        }
        const auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }

    /// The value under `key`; nullptr when it is absent, which fails the read
    /// when `required`.
    const Json* present(std::string_view key, bool required)
    {
        const Json* value = find(key);
        if (!value) {
            // The old value has to be kept in the expression: after a failure find returns null
            // for optional keys too, and assigning just !required would turn the flag back to
            // true.
            m_ok = m_ok && !required;
        }
        return value;
    }

    // The accepted range is symmetric, -limit to limit, so callers that need a positive value
    // check the sign themselves. An absent optional key leaves `out` at its default.
    void number(std::string_view key, float& out, double limit, bool required = false)
    {
        if (const Json* value = present(key, required)) {
            // Plain assignment cannot hide an earlier failure, since present returns a value only
            // while the flag still holds.
            m_ok = readJsonNumber(*value, -limit, limit, out) == JsonNumberCheck::Ok;
        }
    }

    void integer(std::string_view key, int& out, int min, int max, bool required = false)
    {
        if (const Json* value = present(key, required)) {
            m_ok = readJsonInteger(*value, min, max, out) == JsonNumberCheck::Ok;
        }
    }

    void boolean(std::string_view key, bool& out)
    {
        const Json* value = find(key);
        if (!value) {
            return;
        }
        if (!value->is_boolean()) {
            m_ok = false;
            return;
        }
        out = value->get<bool>();
    }

    // An empty string passes even when the field is required; callers that need a real name test
    // for that.
    void text(std::string_view key, std::string& out, bool required = false)
    {
        const Json* value = present(key, required);
        if (!value) {
            return;
        }
        // The length is checked through a reference, so an overlong string is refused before it is
        // copied.
        if (!value->is_string() || value->get_ref<const std::string&>().size() > kMaxNameLength) {
            m_ok = false;
            return;
        }
        out = value->get<std::string>();
    }

    /// The array under `key` (nullptr when absent and optional), at most `limit` long.
    const Json* array(std::string_view key, std::size_t limit, bool required = false)
    {
        const Json* value = present(key, required);
        if (!value) {
            return nullptr;
        }
        if (!value->is_array() || value->size() > limit) {
            m_ok = false;
            return nullptr;
        }
        return value;
    }

    // The five fields sit directly in the owner's object, not in a nested one. Absent fields keep
    // what `out` holds, so a fresh transform with none of them stays the identity.
    void transform(ArmatureTransform& out)
    {
        number("x", out.x, kMaxCoordinate);
        number("y", out.y, kMaxCoordinate);
        number("rotation", out.rotation, kMaxCoordinate);
        number("scaleX", out.scaleX, kMaxScale);
        number("scaleY", out.scaleY, kMaxScale);
    }

    // The inner reader shares this reader's flag, so a blend value that is not an object, a
    // missing key or an unknown name fails the outer read as well.
    void blendFactor(const Json& object, std::string_view key, BlendFactor& out)
    {
        FieldReader inner(object, m_ok);
        std::string name;
        inner.text(key, name, true);
        if (!m_ok) {
            return;
        }
        for (const BlendName& entry : kBlendNames) {
            if (entry.name == name) {
                out = entry.factor;
                return;
            }
        }
        m_ok = false;
    }

private:
    const Json& m_object;
    bool& m_ok;
};

// Exact, case-sensitive match by linear scan. The pointer leads into d.bones and is invalidated
// when a bone is appended.
const ArmatureBoneDescription* findBone(const ArmatureDescription& d, std::string_view name)
{
    for (const ArmatureBoneDescription& bone : d.bones) {
        if (bone.name == name) {
            return &bone;
        }
    }
    return nullptr;
}

bool readDisplay(const Json& json, ArmatureDisplayDescription& out)
{
    bool ok = true;
    FieldReader r(json, ok);
    std::string kind;
    r.text("kind", kind, true);
    // A missing or non-string kind leaves the string empty and ends in the final branch, so the
    // flag needs no separate check here.
    if (kind == "sprite") {
        out.kind = ArmatureDisplayKind::Sprite;
    } else if (kind == "armature") {
        out.kind = ArmatureDisplayKind::Armature;
    } else {
        return false;
    }
    r.text("name", out.name, true);
    r.transform(out.transform);
    r.number("anchorX", out.anchor.x, kMaxScale);
    r.number("anchorY", out.anchor.y, kMaxScale);
    r.number("width", out.width, kMaxCoordinate);
    r.number("height", out.height, kMaxCoordinate);
    // The number range includes negatives: a width of -5 passes the reader and is refused only
    // here.
    return ok && out.width >= 0 && out.height >= 0;
}

// `soFar` must hold just the bones listed earlier, without this one. That is how a repeated name
// is noticed and why a bone cannot name itself as parent.
bool readBone(const Json& json, const ArmatureDescription& soFar, ArmatureBoneDescription& out)
{
    bool ok = true;
    FieldReader r(json, ok);
    r.text("name", out.name, true);
    r.text("parent", out.parent);
    r.transform(out.rest);
    r.integer("z", out.z, -kMaxZ, kMaxZ);
    if (const Json* displays = r.array("displays", kMaxDisplaysPerBone)) {
        for (const Json& display : *displays) {
            out.displays.emplace_back();
            if (!readDisplay(display, out.displays.back())) {
                return false;
            }
        }
    }
    const int lastDisplay = static_cast<int>(out.displays.size()) - 1;
    // Must follow the displays, whose count sets the range: three displays allow -1 to 2. With
    // none, lastDisplay is -1 and max raises the upper limit to 0, so the default index 0 stays
    // valid.
    r.integer("display", out.display, -1, std::max(lastDisplay, 0));
    if (!ok || out.name.empty() || findBone(soFar, out.name)) {
        return false;
    }
    // Parents come first, which also rules out cycles.
    return out.parent.empty() || findBone(soFar, out.parent) != nullptr;
}

// The bone supplies the range for display indices and the movement's length the range for the
// frame. Key order is checked by the caller, which knows the previous key.
bool readKey(const Json& json, const ArmatureBoneDescription& bone, int frames, ArmatureKeyFrame& out)
{
    bool ok = true;
    FieldReader r(json, ok);
    r.integer("frame", out.frame, 0, frames, true);
    r.transform(out.pose);
    r.boolean("tween", out.tween);
    // Read as int because the reader fills ints, then narrowed. After a refused value the result
    // does not matter, as the caller drops the key.
    int opacity = 255;
    r.integer("opacity", opacity, 0, 255);
    out.opacity = static_cast<std::uint8_t>(opacity);
    // The optional is set only when the key is present, which keeps "no change" apart from an
    // index. For a bone without displays the upper limit is -1, so hiding is the only value
    // accepted.
    if (r.find("display")) {
        int display = -1;
        r.integer("display", display, -1, static_cast<int>(bone.displays.size()) - 1);
        out.display = display;
    }
    if (r.find("z")) {
        int z = 0;
        r.integer("z", z, -kMaxZ, kMaxZ);
        out.z = z;
    }
    r.text("event", out.event);
    // The blend object may be absent, but once present it must give both factors.
    if (const Json* blend = r.find("blend")) {
        r.blendFactor(*blend, "src", out.blend.src);
        r.blendFactor(*blend, "dst", out.blend.dst);
    }
    return ok;
}

// `keysInFile` is carried from one movement to the next by the caller. On failure `out` may be
// partly filled and must be discarded.
bool readMovement(const Json& json, const ArmatureDescription& d, std::size_t& keysInFile,
                  ArmatureMovementDescription& out)
{
    bool ok = true;
    FieldReader r(json, ok);
    r.text("name", out.name, true);
    r.integer("frames", out.frames, 1, kMaxFrames, true);
    r.number("speedScale", out.speedScale, kMaxSpeedScale);
    r.boolean("loop", out.loop);
    r.integer("blendFrames", out.blendFrames, 0, kMaxFrames);
    // A bone may have at most one timeline per movement, so the bone count is the natural limit.
    const Json* timelines = r.array("timelines", d.bones.size());
    // The range check lets zero and negative speeds through, yet duration divides by the speed: 30
    // frames at 0.5 last 30 / (60 × 0.5) = 1 second. The negated comparison also refuses NaN.
    // Returning on a cleared flag here means that null timelines below can only mean an absent
    // key.
    if (!ok || out.name.empty() || !(out.speedScale > 0)) {
        return false;
    }
    if (!timelines) {
        return true;
    }
    std::unordered_set<std::string> seen;
    for (const Json& timelineJson : *timelines) {
        bool timelineOk = true;
        FieldReader t(timelineJson, timelineOk);
        ArmatureBoneTimeline timeline;
        t.text("bone", timeline.bone, true);
        const Json* keys = t.array("keys", kMaxKeysPerTimeline, true);
        // Testing the flag first matters: `keys` is null when the read failed and is dereferenced
        // below. The insert refuses a second timeline for the same bone.
        if (!timelineOk || !seen.insert(timeline.bone).second) {
            return false;
        }
        const ArmatureBoneDescription* bone = findBone(d, timeline.bone);
        // Counted before the keys are read, so a file over the total is refused without building
        // this timeline's keys.
        keysInFile += keys->size();
        if (!bone || keysInFile > kMaxKeysInFile) {
            return false;
        }
        for (const Json& keyJson : *keys) {
            ArmatureKeyFrame key;
            if (!readKey(keyJson, *bone, out.frames, key)) {
                return false;
            }
            // Frames must rise strictly: after 0 and 10, another 10 is refused as well as a 5.
            if (!timeline.keys.empty() && key.frame <= timeline.keys.back().frame) {
                return false;
            }
            timeline.keys.push_back(std::move(key));
        }
        out.timelines.push_back(std::move(timeline));
    }
    return true;
}

// The header is checked before anything else, so a document of another format or version is turned
// away without reading its contents.
std::optional<ArmatureDescription> readDocument(const Json& root)
{
    bool ok = true;
    FieldReader r(root, ok);
    std::string format;
    int version = 0;
    r.text("format", format, true);
    r.integer("version", version, 0, kFormatVersion, true);
    if (!ok || format != kFormatName || version != kFormatVersion) {
        return std::nullopt;
    }

    ArmatureDescription d;
    if (const Json* textures = r.array("textures", kMaxTextures)) {
        for (const Json& texture : *textures) {
            if (!texture.is_string() || texture.get_ref<const std::string&>().empty() ||
                texture.get_ref<const std::string&>().size() > kMaxNameLength) {
                return std::nullopt;
            }
            d.textures.push_back(texture.get<std::string>());
        }
    }
    const Json* bones = r.array("bones", kMaxBones, true);
    const Json* movements = r.array("movements", kMaxMovements);
    // This also catches a textures value of the wrong type or length, which returned null above
    // and merely skipped the loop. Past this point `bones` is not null, though it may be empty.
    if (!ok) {
        return std::nullopt;
    }
    for (const Json& boneJson : *bones) {
        ArmatureBoneDescription bone;
        if (!readBone(boneJson, d, bone)) {
            return std::nullopt;
        }
        // Appended only after the read, so that readBone sees the earlier bones alone.
        d.bones.push_back(std::move(bone));
    }
    if (movements) {
        std::unordered_set<std::string> names;
        std::size_t keysInFile = 0;
        for (const Json& movementJson : *movements) {
            ArmatureMovementDescription movement;
            // Movement names must be unique. The name is copied into the set before the movement
            // is moved away.
            if (!readMovement(movementJson, d, keysInFile, movement) ||
                !names.insert(movement.name).second) {
                return std::nullopt;
            }
            d.movements.push_back(std::move(movement));
        }
    }
    return d;
}

// Compares with a default transform, the same values the reader starts from, so an omitted field
// comes back equal. Comparison is exact: a scale of 1.0001 is written. Floats are widened to
// double, so 0.1f appears as 0.10000000149011612, which denotes the same float.
void writeTransform(OrderedJson& out, const ArmatureTransform& t)
{
    const ArmatureTransform identity;
    if (t.x != identity.x) out["x"] = t.x;
    if (t.y != identity.y) out["y"] = t.y;
    if (t.rotation != identity.rotation) out["rotation"] = t.rotation;
    if (t.scaleX != identity.scaleX) out["scaleX"] = t.scaleX;
    if (t.scaleY != identity.scaleY) out["scaleY"] = t.scaleY;
}

OrderedJson writeDisplay(const ArmatureDisplayDescription& display)
{
    const ArmatureDisplayDescription defaults;
    OrderedJson out;
    out["kind"] = display.kind == ArmatureDisplayKind::Sprite ? "sprite" : "armature";
    out["name"] = display.name;
    writeTransform(out, display.transform);
    if (display.anchor.x != defaults.anchor.x) out["anchorX"] = display.anchor.x;
    if (display.anchor.y != defaults.anchor.y) out["anchorY"] = display.anchor.y;
    if (display.width != 0) out["width"] = display.width;
    if (display.height != 0) out["height"] = display.height;
    return out;
}

OrderedJson writeBone(const ArmatureBoneDescription& bone)
{
    OrderedJson out;
    out["name"] = bone.name;
    if (!bone.parent.empty()) out["parent"] = bone.parent;
    writeTransform(out, bone.rest);
    if (bone.z != 0) out["z"] = bone.z;
    if (!bone.displays.empty()) {
        OrderedJson displays = OrderedJson::array();
        for (const ArmatureDisplayDescription& display : bone.displays) {
            displays.push_back(writeDisplay(display));
        }
        out["displays"] = std::move(displays);
    }
    // Index 0 is the reader's default, while -1, showing nothing, has to be written.
    if (bone.display != 0) out["display"] = bone.display;
    return out;
}

OrderedJson writeKey(const ArmatureKeyFrame& key)
{
    const ArmatureKeyFrame defaults;
    OrderedJson out;
    out["frame"] = key.frame;
    writeTransform(out, key.pose);
    if (key.tween != defaults.tween) out["tween"] = key.tween;
    if (key.opacity != defaults.opacity) out["opacity"] = key.opacity;
    // Written whenever set, even for 0: leaving it out would turn "switch to display 0" into "no
    // change". The same holds for z.
    if (key.display) out["display"] = *key.display;
    if (key.z) out["z"] = *key.z;
    if (!key.event.empty()) out["event"] = key.event;
    if (key.blend != defaults.blend) {
        // Both factors are written even if only one differs, because the reader requires the pair.
        // The nested braces become a JSON object since each inner pair starts with a string.
        out["blend"] = {{"src", blendName(key.blend.src)}, {"dst", blendName(key.blend.dst)}};
    }
    return out;
}

// Name and frames are written even at their defaults, because the reader requires them.
OrderedJson writeMovement(const ArmatureMovementDescription& movement)
{
    OrderedJson out;
    out["name"] = movement.name;
    out["frames"] = movement.frames;
    if (movement.speedScale != 1) out["speedScale"] = movement.speedScale;
    if (movement.loop) out["loop"] = true;
    if (movement.blendFrames != 0) out["blendFrames"] = movement.blendFrames;
    OrderedJson timelines = OrderedJson::array();
    for (const ArmatureBoneTimeline& timeline : movement.timelines) {
        OrderedJson keys = OrderedJson::array();
        for (const ArmatureKeyFrame& key : timeline.keys) {
            keys.push_back(writeKey(key));
        }
        timelines.push_back({{"bone", timeline.bone}, {"keys", std::move(keys)}});
    }
    out["timelines"] = std::move(timelines);
    return out;
}

}  // namespace

// Size is checked before parsing, so an oversized text costs no parsing work.
std::optional<ArmatureDescription> readArmatureJson(std::string_view text)
{
    if (text.size() > kMaxTextBytes) {
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value instead of a throw.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        return std::nullopt;
    }
    try {
        return readDocument(root);
    } catch (const Json::exception&) {
        // Every access is type-checked first; this only guards against a slip.
        return std::nullopt;
    }
}

// Does not validate: a description that breaks the rules is still written, and the reader then
// refuses it. The ordered JSON type keeps fields in insertion order, not sorted by key.
std::string writeArmatureJson(const ArmatureDescription& description)
{
    OrderedJson root;
    root["format"] = kFormatName;
    root["version"] = kFormatVersion;
    root["textures"] = description.textures;
    OrderedJson bones = OrderedJson::array();
    for (const ArmatureBoneDescription& bone : description.bones) {
        bones.push_back(writeBone(bone));
    }
    root["bones"] = std::move(bones);
    OrderedJson movements = OrderedJson::array();
    for (const ArmatureMovementDescription& movement : description.movements) {
        movements.push_back(writeMovement(movement));
    }
    root["movements"] = std::move(movements);
    // Indents by one space and keeps non-ASCII text as UTF-8. Invalid UTF-8 in a name becomes the
    // replacement character; the default handler would throw.
    return root.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace eng
