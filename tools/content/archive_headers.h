#pragma once

namespace content {

/// Makes the pack's password archives reproducible: see archive_headers.cpp.
/// Calling it also keeps the replacement linked into the generator.
void useFixedArchiveHeaders();

}  // namespace content
