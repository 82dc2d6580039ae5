#pragma once

#include <string>

#include "tools/content/sounds/mp3_encoder.h"

namespace content {

/// How espeak-ng says a line: its voice ("en", "en+m3", ...), words per
/// minute, base pitch and pitch range (both 0..99).
struct SpeechVoice {
    const char* voice = "en";
    int wordsPerMinute = 175;
    int pitch = 50;
    int range = 50;
};

/// The line spoken by espeak-ng, mono at kSoundSampleRate (the synthesiser's
/// own rate), or no samples when the synthesiser is missing or fails.
/// espeak-ng carries some state from one utterance to the next, so the same
/// line can come out a few samples different later in a run: callers that
/// need the same bytes on every run must speak their lines in a fixed order.
Samples speak(const std::string& text, const SpeechVoice& voice);

}  // namespace content
