#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/formats/armature_description.h"

namespace eng {

/// One registered armature file: its name, the folder its pictures live in and
/// the description itself. Armature nodes hold it, so it may outlive its cache entry.
class ArmatureData : public Ref {
public:
    /// Autoreleased.
    [[nodiscard]] static ArmatureData* create(std::string name, std::string folder,
                                              ArmatureDescription description);

    const std::string& getName() const { return m_name; }
    /// The folder of the registered path ("unitccs"); empty when it had none.
    const std::string& getFolder() const { return m_folder; }
    const ArmatureDescription& getDescription() const { return m_description; }

    /// Texture names as listed, without suffix.
    const std::vector<std::string>& getTextures() const { return m_description.textures; }
    /// "<folder>/<texture>.png" for each listed texture, in file order.
    std::vector<std::string> getTexturePaths() const;

    /// nullptr when absent.
    const ArmatureBoneDescription* getBoneData(std::string_view name) const;
    const ArmatureMovementDescription* getMovement(std::string_view name) const;
    /// Index into `getMovements()`, or -1.
    int getMovementIndex(std::string_view name) const;
    std::span<const ArmatureMovementDescription> getMovements() const
    {
        return m_description.movements;
    }
    /// Editable keys (blend factors, event names); the list of movements stays fixed.
    std::span<ArmatureMovementDescription> getMovements() { return m_description.movements; }

    /// Every key of every movement gets `factor` as its source blend factor.
    void setSourceBlendFactor(BlendFactor factor);

private:
    ArmatureData(std::string name, std::string folder, ArmatureDescription description);

    std::string m_name;
    std::string m_folder;
    ArmatureDescription m_description;
};

}  // namespace eng
