#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

#include "engine/formats/armature_description.h"

namespace content {

class PackWriter;

/// Paints one texture into a cairo context of the texture's size, origin at
/// its top-left corner.
using TexturePainter = std::function<void(cairo_t* cr, int width, int height)>;

/// A pose relative to a bone's rest transform (scene units, degrees clockwise).
struct Pose {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};

/// One armature being put together: its description for the engine and the
/// pictures of its textures. Texture names are "<armature><index>", which is
/// what the game drops when it unloads the armature.
class ArmatureArt {
public:
    explicit ArmatureArt(std::string name) : m_name(std::move(name)) {}

    const std::string& getName() const { return m_name; }
    const eng::ArmatureDescription& getDescription() const { return m_description; }

    /// Adds a texture of `width` x `height` pixels; returns its frame name
    /// ("<armature><index>.png").
    std::string addTexture(int width, int height, TexturePainter painter);

    /// Adds a bone. `frame` is a sprite frame name ("" for a bone without
    /// display); the display's size is given so bounds hold without pictures.
    void addBone(const std::string& name, const std::string& parent, Pose rest, int z,
                 const std::string& frame = {}, float width = 0, float height = 0,
                 float anchorX = 0.5f, float anchorY = 0.5f);
    /// Adds a further display to an existing bone; returns its index.
    int addDisplay(const std::string& bone, const std::string& frame, float width, float height,
                   float anchorX = 0.5f, float anchorY = 0.5f);
    /// Hides the bone's display at creation.
    void hideBone(const std::string& bone);

    /// Starts a movement; keys added next belong to it.
    void beginMovement(const std::string& name, int frames, bool loop, float speedScale = 1);
    /// A key of `bone` in the current movement. Keys of one bone must come
    /// in ascending frame order.
    eng::ArmatureKeyFrame& key(const std::string& bone, int frame, Pose pose = {},
                               std::uint8_t opacity = 255);
    /// A key that fires the frame event `event` on `bone`.
    void event(const std::string& bone, int frame, const std::string& event);

    /// Renders the textures and writes "<folder>/<name>.zip" (the description
    /// as "<name>.ExportJson", under the archive password) and the textures
    /// as loose "<folder>/<texture>.png". Faults are reported to `pack`.
    void write(PackWriter& pack, const std::string& folder) const;

private:
    struct Texture {
        std::string name;
        int width;
        int height;
        TexturePainter painter;
    };

    eng::ArmatureBoneDescription* findBone(const std::string& name);

    std::string m_name;
    eng::ArmatureDescription m_description;
    std::vector<Texture> m_textures;
};

}  // namespace content
