#include <memory>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "platform/App/KMPlatform.h"
#include "platform/Speech/KMEspeakEngine.h"

namespace KMPlatform {

// The engine is made on first use; it loads espeak-ng only when asked for its voices.
void InstallSpeech() {
    KVTextToSpeechEngine::SetCreator([] { return std::make_unique<KMEspeakEngine>(); });
}

}  // namespace KMPlatform
