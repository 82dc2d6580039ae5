#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/formats/armature_description.h"

namespace eng {

/// Reads our armature file (docs/formats.md, "Armatures"). Returns nothing when
/// the text is not JSON, is not an armature file of a known version, or breaks
/// a rule: a missing field, a wrong type, a number out of range, a bone whose
/// parent is not listed before it, a key out of order, a name nobody defines.
[[nodiscard]] std::optional<ArmatureDescription> readArmatureJson(std::string_view text);

/// Writes a description that `readArmatureJson` reads back unchanged, provided
/// it keeps the same rules. Fields at their default value are left out.
[[nodiscard]] std::string writeArmatureJson(const ArmatureDescription& description);

}  // namespace eng
