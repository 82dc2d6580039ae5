#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/formats/particle_description.h"

namespace eng {

/// Reads our particle emitter file (docs/formats.md, "Particle emitters"): a
/// property list whose top dictionary holds the emitter fields. Unknown keys
/// are skipped and missing ones keep their defaults. Returns nothing when the
/// text is not such a property list, or a known key has the wrong type or a
/// value out of range.
[[nodiscard]] std::optional<ParticleDescription> readParticlePlist(std::string_view text);

/// Writes every field; `readParticlePlist` reads it back unchanged.
[[nodiscard]] std::string writeParticlePlist(const ParticleDescription& description);

}  // namespace eng
