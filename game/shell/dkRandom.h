#pragma once

/// Uniform in [-1, 1], from the process's 48-bit gameplay generator.
float dkRandomFloat();
