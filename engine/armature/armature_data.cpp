/*
 * Holds one parsed armature description in a reference-counted object and answers name lookups by
 * scanning its lists. The pointers handed out lead into the description's own vectors, so they
 * last only as long as this object. `getMovement` goes through `getMovementIndex`, so both agree
 * on which movement a name means.
 */
#include "engine/armature/armature_data.h"

#include <utility>

namespace eng {

ArmatureData::ArmatureData(std::string name, std::string folder, ArmatureDescription description)
    : m_name(std::move(name)), m_folder(std::move(folder)), m_description(std::move(description))
{
}

ArmatureData* ArmatureData::create(std::string name, std::string folder,
                                   ArmatureDescription description)
{
    auto* data = new ArmatureData(std::move(name), std::move(folder), std::move(description));
    data->autorelease();
    return data;
}

std::vector<std::string> ArmatureData::getTexturePaths() const
{
    std::vector<std::string> paths;
    paths.reserve(m_description.textures.size());
    for (const std::string& texture : m_description.textures) {
        // Folder "unitccs" and texture "hero" give "unitccs/hero.png"; without a folder the result
        // is "hero.png", with no leading slash.
        paths.push_back(m_folder.empty() ? texture + ".png" : m_folder + "/" + texture + ".png");
    }
    return paths;
}

const ArmatureBoneDescription* ArmatureData::getBoneData(std::string_view name) const
{
    for (const ArmatureBoneDescription& bone : m_description.bones) {
        if (bone.name == name) {
            return &bone;
        }
    }
    return nullptr;
}

const ArmatureMovementDescription* ArmatureData::getMovement(std::string_view name) const
{
    const int index = getMovementIndex(name);
    return index < 0 ? nullptr : &m_description.movements[static_cast<std::size_t>(index)];
}

int ArmatureData::getMovementIndex(std::string_view name) const
{
    // The first match wins, so a later movement of the same name can be reached only by index.
    for (std::size_t i = 0; i < m_description.movements.size(); ++i) {
        if (m_description.movements[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ArmatureData::setSourceBlendFactor(BlendFactor factor)
{
    // Only `src` is written. `Bone::applyKey` reads the blend from the key, so a display takes the
    // new factor when a key is next applied.
    for (ArmatureMovementDescription& movement : m_description.movements) {
        for (ArmatureBoneTimeline& timeline : movement.timelines) {
            for (ArmatureKeyFrame& key : timeline.keys) {
                key.blend.src = factor;
            }
        }
    }
}

}  // namespace eng
