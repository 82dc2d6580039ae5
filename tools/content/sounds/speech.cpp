#include "tools/content/sounds/speech.h"

#include <cstring>

#include <espeak-ng/speak_lib.h>

namespace content {

namespace {

int collect(short* wave, int count, espeak_EVENT* events)
{
    if (wave && count > 0 && events) {
        auto* out = static_cast<Samples*>(events->user_data);
        for (int i = 0; i < count; ++i) {
            out->push_back(static_cast<float>(wave[i]) / 32768.0f);
        }
    }
    return 0;  // go on
}

// The synthesiser is one per process; it starts on the first line and stays
// for the rest of the run (it has no clean way to start twice).
bool ready()
{
    static const bool started = [] {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                           espeakINITIALIZE_DONT_EXIT);
        if (rate != kSoundSampleRate) {
            return false;
        }
        espeak_SetSynthCallback(collect);
        return true;
    }();
    return started;
}

}  // namespace

Samples speak(const std::string& text, const SpeechVoice& voice)
{
    Samples out;
    if (!ready() || espeak_SetVoiceByName(voice.voice) != EE_OK) {
        return out;
    }
    espeak_SetParameter(espeakRATE, voice.wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &out) != EE_OK ||
        espeak_Synchronize() != EE_OK) {
        return {};
    }
    return out;
}

}  // namespace content
