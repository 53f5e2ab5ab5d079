#include "platform/Speech/KMEspeakEngine.h"

#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <utility>

namespace {

using InitializePathFunction = void (*)(const char*);
using InitializeFunction = espeak_ng_STATUS (*)(espeak_ng_ERROR_CONTEXT*);
using ClearErrorFunction = void (*)(espeak_ng_ERROR_CONTEXT*);
using ListVoicesFunction = const espeak_VOICE** (*)(espeak_VOICE*);

template <class Function>
Function Find(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

// The voices the library lists, ordered by name (stable, so equal names keep the library's order).
std::vector<KVTextToSpeechEngine::Voice> ReadVoices(ListVoicesFunction listVoices) {
    std::vector<KVTextToSpeechEngine::Voice> voices;
    const espeak_VOICE** list = listVoices(nullptr);
    for (; list && *list; ++list) {
        const espeak_VOICE& voice = **list;
        if (!voice.name || !voice.identifier) continue;
        voices.push_back({voice.identifier, voice.name});
    }
    std::stable_sort(voices.begin(), voices.end(),
                     [](const KVTextToSpeechEngine::Voice& a, const KVTextToSpeechEngine::Voice& b) {
                         return a.name < b.name;
                     });
    return voices;
}

}  // namespace

KMEspeakEngine::KMEspeakEngine(std::string libraryName, std::string dataFolder)
    : mLibraryName(std::move(libraryName)), mDataFolder(std::move(dataFolder)) {}

bool KMEspeakEngine::IsAvailable() const {
    Load();
    return mAvailable;
}

const std::vector<KVTextToSpeechEngine::Voice>& KMEspeakEngine::GetVoices() const {
    Load();
    return mVoices;
}

void KMEspeakEngine::Load() const {
    std::call_once(mLoadOnce, [this] {
        void* library = dlopen(mLibraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        const auto initializePath = Find<InitializePathFunction>(library, "espeak_ng_InitializePath");
        const auto initialize = Find<InitializeFunction>(library, "espeak_ng_Initialize");
        const auto clearError = Find<ClearErrorFunction>(library, "espeak_ng_ClearErrorContext");
        const auto listVoices = Find<ListVoicesFunction>(library, "espeak_ListVoices");
        if (!initializePath || !initialize || !clearError || !listVoices) return;
        // The library's own one-call start ends the process when its data is missing; this one
        // answers a status, opens no audio device and starts no thread.
        initializePath(mDataFolder.empty() ? nullptr : mDataFolder.c_str());
        espeak_ng_ERROR_CONTEXT error = nullptr;
        const espeak_ng_STATUS status = initialize(&error);
        clearError(&error);
        if (status != ENS_OK) return;
        mVoices = ReadVoices(listVoices);
        mAvailable = true;
    });
}
