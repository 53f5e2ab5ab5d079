#pragma once
// KMEspeakEngine: the Linux speech engine, espeak-ng loaded at run time.

#include <mutex>
#include <string>
#include <vector>

#include "Common/Speech/KVTextToSpeechEngine.h"

// Loads the espeak-ng library with dlopen on first use and lists its voices (identifier: the
// voice file's name under espeak-ng-data/voices, such as "gmw/en-US"; name: the voice's own name).
// The program does not link against the library, so it runs, and files open and save, on systems
// without it: a library or data folder that cannot be loaded leaves the engine unavailable, with
// no voices. The library stays loaded for the rest of the process once loaded: its state is
// process-wide and shared by every engine object.
class KMEspeakEngine : public KVTextToSpeechEngine {
public:
    static constexpr const char* kLibraryName = "libespeak-ng.so.1";

    // The library's file name as dlopen takes it; the folder that holds "espeak-ng-data" (empty:
    // the library's own default).
    explicit KMEspeakEngine(std::string libraryName = kLibraryName, std::string dataFolder = {});
    KMEspeakEngine(const KMEspeakEngine&) = delete;
    KMEspeakEngine& operator=(const KMEspeakEngine&) = delete;

    bool IsAvailable() const override;
    const std::vector<Voice>& GetVoices() const override;

private:
    // Loads the library and reads its voices, once.
    void Load() const;

    std::string mLibraryName;
    std::string mDataFolder;
    mutable std::once_flag mLoadOnce;
    mutable bool mAvailable = false;
    mutable std::vector<Voice> mVoices;
};
