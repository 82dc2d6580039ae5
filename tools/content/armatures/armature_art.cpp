/*
 * Collects textures, bones and movements into one armature description and finally writes them to
 * the pack as loose PNG files and a password-protected archive with the JSON. Calls have an order:
 * a bone must be added before it gets extra displays or is hidden, and a movement must be begun
 * before keys or events, which go into the latest one. Nothing is painted or written until write,
 * which reports failures to the pack writer.
 */
#include "tools/content/armatures/armature_art.h"

#include <algorithm>

#include "engine/files/zip_archive.h"
#include "engine/formats/armature_json.h"
#include "rotwatch_settings.h"
#include "tools/content/pack_writer.h"
#include "tools/content/pictures/png_output.h"

namespace content {

// Names are the armature's name plus a running index from 0, so the third texture of "x" is "x2".
// The description stores that name bare, while the caller gets "x2.png". The painter is kept and
// runs only in write.
std::string ArmatureArt::addTexture(int width, int height, TexturePainter painter)
{
    std::string name = m_name + std::to_string(m_textures.size());
    m_description.textures.push_back(name);
    m_textures.push_back({name, width, height, std::move(painter)});
    return name + ".png";
}

// The parent name is stored without checking that such a bone exists.
void ArmatureArt::addBone(const std::string& name, const std::string& parent, Pose rest, int z,
                          const std::string& frame, float width, float height, float anchorX,
                          float anchorY)
{
    eng::ArmatureBoneDescription bone;
    bone.name = name;
    bone.parent = parent;
    bone.rest = {rest.x, rest.y, rest.rotation, rest.scaleX, rest.scaleY};
    bone.z = z;
    // An empty frame name gives a bone without any display, which can still carry children; size
    // and anchor are then ignored.
    if (!frame.empty()) {
        eng::ArmatureDisplayDescription display;
        display.name = frame;
        display.anchor = {anchorX, anchorY};
        display.width = width;
        display.height = height;
        bone.displays.push_back(display);
    }
    m_description.bones.push_back(std::move(bone));
}

// Returns the new display's index within the bone, or -1 for an unknown bone. A bone created with
// a frame already holds index 0, so its first extra display gets 1.
int ArmatureArt::addDisplay(const std::string& bone, const std::string& frame, float width,
                            float height, float anchorX, float anchorY)
{
    eng::ArmatureBoneDescription* found = findBone(bone);
    if (!found) {
        return -1;
    }
    eng::ArmatureDisplayDescription display;
    display.name = frame;
    display.anchor = {anchorX, anchorY};
    display.width = width;
    display.height = height;
    found->displays.push_back(display);
    return static_cast<int>(found->displays.size()) - 1;
}

void ArmatureArt::hideBone(const std::string& bone)
{
    if (eng::ArmatureBoneDescription* found = findBone(bone)) {
        // The index -1 selects none of the displays; they stay in the list. An unknown bone name
        // is silently ignored.
        found->display = -1;
    }
}

void ArmatureArt::beginMovement(const std::string& name, int frames, bool loop, float speedScale)
{
    eng::ArmatureMovementDescription movement;
    movement.name = name;
    movement.frames = frames;
    movement.loop = loop;
    movement.speedScale = speedScale;
    // Keys and events are added to the last movement in this list, so each movement must be
    // completed before the next one begins.
    m_description.movements.push_back(std::move(movement));
}

// Needs at least one begun movement, because back() on an empty list is undefined. The returned
// reference points into a growing vector, so use it before adding another key.
eng::ArmatureKeyFrame& ArmatureArt::key(const std::string& bone, int frame, Pose pose,
                                        std::uint8_t opacity)
{
    eng::ArmatureMovementDescription& movement = m_description.movements.back();
    auto timeline =
        std::find_if(movement.timelines.begin(), movement.timelines.end(),
                     [&](const eng::ArmatureBoneTimeline& t) { return t.bone == bone; });
    if (timeline == movement.timelines.end()) {
        movement.timelines.push_back({bone, {}});
        // Appending may move the vector's storage and make the old iterator invalid, so it is
        // fetched again.
        timeline = movement.timelines.end() - 1;
    }
    // A second key on the same frame refines the first instead of breaking
    // the ascending order the reader insists on.
    if (!timeline->keys.empty() && timeline->keys.back().frame == frame) {
        // The pose and opacity passed in are dropped here; the caller changes the existing key
        // through the reference. Only the last key is compared, so a bone's frames must be given
        // in ascending order.
        return timeline->keys.back();
    }
    eng::ArmatureKeyFrame key;
    key.frame = frame;
    key.pose = {pose.x, pose.y, pose.rotation, pose.scaleX, pose.scaleY};
    key.opacity = opacity;
    timeline->keys.push_back(key);
    return timeline->keys.back();
}

void ArmatureArt::event(const std::string& bone, int frame, const std::string& event)
{
    eng::ArmatureMovementDescription& movement = m_description.movements.back();
    auto timeline =
        std::find_if(movement.timelines.begin(), movement.timelines.end(),
                     [&](const eng::ArmatureBoneTimeline& t) { return t.bone == bone; });
    // An event key must not disturb the bone's pose: it repeats the pose the
    // bone's other keys give at that frame, so events go on bones that carry
    // no other keys (fire points, the bullet's own bone) or on an existing key.
    if (timeline != movement.timelines.end()) {
        // All keys are searched, not only the last, so an event can be attached to an earlier
        // frame. A second event on the same frame replaces the first.
        for (eng::ArmatureKeyFrame& existing : timeline->keys) {
            if (existing.frame == frame) {
                existing.event = event;
                return;
            }
        }
    }
    // With no key on that frame, a new one with the default pose is appended, so the frame must
    // lie after the bone's existing keys.
    key(bone, frame).event = event;
}

// Returns the first bone of that name, or null. The pointer is into the bone list and may dangle
// after another bone is added.
eng::ArmatureBoneDescription* ArmatureArt::findBone(const std::string& name)
{
    for (eng::ArmatureBoneDescription& bone : m_description.bones) {
        if (bone.name == name) {
            return &bone;
        }
    }
    return nullptr;
}

void ArmatureArt::write(PackWriter& pack, const std::string& folder) const
{
    for (const Texture& texture : m_textures) {
        Canvas canvas(texture.width, texture.height);
        texture.painter(canvas.cr(), texture.width, texture.height);
        const std::vector<std::uint8_t> png = canvas.png();
        if (png.empty()) {
            pack.fail("cannot paint " + folder + "/" + texture.name + ".png");
            // A texture that cannot be painted is reported and skipped, so one run can name every
            // failing texture and still write the rest.
            continue;
        }
        pack.writeFile(folder + "/" + texture.name + ".png", png);
    }
    // The archive holds a single entry, the JSON description; the PNG files lie beside it in the
    // folder.
    std::vector<eng::ZipEntryData> entries(1);
    entries[0].name = m_name + ".ExportJson";
    const std::string json = eng::writeArmatureJson(m_description);
    entries[0].data.assign(json.begin(), json.end());
    const auto archive = eng::writeZipArchive(entries, rotwatch::settings::kArchivePassword);
    if (!archive) {
        pack.fail("cannot build the armature archive " + folder + "/" + m_name + ".zip");
        return;
    }
    pack.writeFile(folder + "/" + m_name + ".zip", *archive);
}

}  // namespace content
