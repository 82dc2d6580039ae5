#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

/// Device language codes as the game numbers them.
enum class Language : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
};

/// What the device offers beyond the window: message boxes, language, screen
/// density and the wall clock. A backend provides one instance while the app
/// or a test runs.
class Platform {
public:
    /// The live instance, or nullptr.
    static Platform* get();

    Platform();
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Shows a message to the player and returns when it is dismissed.
    virtual void showMessageBox(std::string_view text, std::string_view title) = 0;
    virtual Language getLanguage() const = 0;
    /// Screen dots per inch.
    virtual float getDpi() const = 0;
    /// Microseconds since the Unix epoch.
    virtual std::uint64_t getWallClockMicros() const = 0;
};

/// Shows a message box through the live platform, or on stderr when none exists.
void showMessageBox(std::string_view text, std::string_view title);

}  // namespace eng
