#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace eng::headless {

/// A platform without a screen: message boxes are recorded (and echoed to
/// stderr unless muted) and return at once; language, density and the wall
/// clock are whatever the test or the app sets.
class HeadlessPlatform : public Platform {
public:
    struct MessageBoxRecord {
        std::string text;
        std::string title;
    };

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // eng::Platform
    void showMessageBox(std::string_view text, std::string_view title) override;
    Language getLanguage() const override { return m_language; }
    float getDpi() const override { return m_dpi; }
    std::uint64_t getWallClockMicros() const override { return m_clockMicros; }

    const std::vector<MessageBoxRecord>& getMessageBoxes() const { return m_messageBoxes; }
    void clearMessageBoxes() { m_messageBoxes.clear(); }
    void setEchoMessageBoxes(bool echo) { m_echo = echo; }
    void setLanguage(Language language) { m_language = language; }
    void setDpi(float dpi) { m_dpi = dpi; }
    void setWallClockMicros(std::uint64_t micros) { m_clockMicros = micros; }
    void advanceWallClock(double seconds);

private:
    std::vector<MessageBoxRecord> m_messageBoxes;
    Language m_language = Language::English;
    float m_dpi = 160;
    std::uint64_t m_clockMicros = 1'700'000'000'000'000ULL;
    bool m_echo = true;
};

}  // namespace eng::headless
