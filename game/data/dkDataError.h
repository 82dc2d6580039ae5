#pragma once

#include <string_view>

#include "engine/platform/platform.h"

/// Shows a data error to the player; loading goes on afterwards with what it has.
inline void dkDataError(std::string_view text, std::string_view title = "ERROR")
{
    eng::showMessageBox(text, title);
}
