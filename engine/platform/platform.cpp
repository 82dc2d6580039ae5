/*
 * Keeps the most recently constructed platform in one pointer and sends message boxes to it, or to
 * stderr when there is none.
 */
#include "engine/platform/platform.h"

#include <cstdio>
#include <string>

namespace eng {

namespace {

Platform* s_current = nullptr;

}  // namespace

Platform* Platform::get()
{
    return s_current;
}

Platform::Platform()
{
    s_current = this;
}

Platform::~Platform()
{
    // A newer instance may have taken over; its registration must survive.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void showMessageBox(std::string_view text, std::string_view title)
{
    if (Platform* platform = Platform::get()) {
        platform->showMessageBox(text, title);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", std::string(title).c_str(), std::string(text).c_str());
}

}  // namespace eng
