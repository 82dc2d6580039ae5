/*
 * Registers a platform as current while it exists and sends message boxes to it, or to stderr
 * without one.
 */
#include "engine/platform/platform.h"

#include <cstdio>
#include <string>

#include "engine/core/current_instance.h"

namespace eng {

Platform* Platform::get() { return CurrentInstance<Platform>::get(); }

Platform::Platform() { CurrentInstance<Platform>::claim(this); }

Platform::~Platform() { CurrentInstance<Platform>::release(this); }

void showMessageBox(std::string_view text, std::string_view title)
{
    if (Platform* platform = Platform::get()) {
        platform->showMessageBox(text, title);
        return;
    }
    // A string_view need not end in a null, which %s requires, hence the copies.
    std::fprintf(stderr, "[%s] %s\n", std::string(title).c_str(), std::string(text).c_str());
}

}  // namespace eng
