// The sound module's entry: the one name the program looks up in it (KMAudioModule).

#include "platform/Speech/KMAudioSinkOutput.h"

extern "C" __attribute__((visibility("default"))) KMSpeechOutput* KorvelMakeAudioSinkOutput() {
    try {
        return new KMAudioSinkOutput();
    } catch (...) {
        // Nothing may leave a C entry: the program plays nothing instead.
        return nullptr;
    }
}
