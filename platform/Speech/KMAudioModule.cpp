/*
 * Finds the sound module near the executable, loads it at the first request and asks its entry for
 * an output. Any failure on the way ends in an output without a device, so callers get an object
 * in either case.
 */
#include "platform/Speech/KMAudioModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/Files/KMKorvelDirectoryFactory.h"

namespace {

namespace fs = std::filesystem;

using MakeFunction = KMSpeechOutput* (*)();

// The module's entry, loaded once for the process and never unloaded: the outputs it makes run
// its code.
MakeFunction LoadEntry() {
    static std::once_flag once;
    static MakeFunction entry = nullptr;
    // An early return also counts as done, so a failed load is not tried again and its message
    // appears once. Later callers just get the null entry.
    std::call_once(once, [] {
        const std::string path = KMAudioModule::FindModule();
        if (path.empty()) {
            std::fprintf(stderr, "Speech: no sound module (%s) beside the program; nothing is played.\n",
                         KMAudioModule::kFileName);
            return;
        }
        // RTLD_NOW resolves the module's functions here, so a missing one shows up as a load error
        // instead of in the middle of speech.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "Speech: the sound module could not be loaded (%s); nothing is played.\n",
                         dlerror());
            return;
        }
        entry = reinterpret_cast<MakeFunction>(dlsym(module, KMAudioModule::kEntryName));
        if (!entry)
            std::fprintf(stderr, "Speech: %s has no %s; nothing is played.\n", path.c_str(),
                         KMAudioModule::kEntryName);
    });
    return entry;
}

}  // namespace

std::string KMAudioModule::FindModule() {
    return FindModule(KMKorvelDirectoryFactory::ExecutableFolder());
}

std::string KMAudioModule::FindModule(const std::string& start) {
    const std::string modules = std::string("modules/") + kFileName;
    const std::string installed = std::string("lib/korvel/") + kFileName;
    return KMKorvelDirectoryFactory::FindAbove(start, {modules.c_str(), installed.c_str()},
                                               [](const fs::path& candidate) {
                                                   // The overload with an error code keeps an
                                                   // unreadable folder from throwing; such a candidate
                                                   // merely does not match.
                                                   std::error_code error;
                                                   return fs::is_regular_file(candidate, error);
                                               });
}

// The entry itself may answer null, which leads to the same fallback as a missing module.
std::unique_ptr<KMSpeechOutput> KMAudioModule::MakeOutput() {
    if (const MakeFunction make = LoadEntry())
        if (KMSpeechOutput* output = make()) return std::unique_ptr<KMSpeechOutput>(output);
    return std::make_unique<KMMemorySpeechOutput>(false);
}
