/*
 * Logs message boxes in memory and keeps a wall clock that moves when it is set or advanced.
 */
#include "engine/backends/headless/headless_platform.h"

#include <cstdio>

namespace eng::headless {

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::showMessageBox(std::string_view text, std::string_view title)
{
    m_messageBoxes.push_back({std::string(text), std::string(title)});
    if (m_echo) {
        std::fprintf(stderr, "message box [%s]: %s\n", std::string(title).c_str(),
                     std::string(text).c_str());
    }
}

void HeadlessPlatform::advanceWallClock(double seconds)
{
    // Negative and NaN steps fail this test. Adding 0.5 rounds to the nearest microsecond:
    // 0.0000016 s becomes 2.1, stored as 2.
    if (seconds > 0) {
        m_clockMicros += static_cast<std::uint64_t>(seconds * 1e6 + 0.5);
    }
}

}  // namespace eng::headless
