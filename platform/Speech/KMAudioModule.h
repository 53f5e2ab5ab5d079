#pragma once
// KMAudioModule: speech played on the default sound device, from the module that links Qt
// Multimedia. The module is loaded when speech first needs a device, so that a launch (or a
// headless export) does not load the sound libraries it never plays through.

#include <memory>
#include <string>

#include "platform/Speech/KMSpeechOutput.h"

namespace KMAudioModule {

// The module's file and its entry, `KMSpeechOutput* KorvelMakeAudioSinkOutput()`: a new output the
// caller owns.
inline constexpr const char* kFileName = "libkorvel_audio.so";
inline constexpr const char* kEntryName = "KorvelMakeAudioSinkOutput";

// The module's path: looked for from the folder upwards (the executable's when none is given), in
// "modules" (the build tree) and "lib/korvel" (an installation). Empty when no folder holds it.
std::string FindModule();
std::string FindModule(const std::string& start);

// The default sound device's output. Without the module (or with one that does not load) an output
// without a device, which plays nothing; why is told once on the standard error.
std::unique_ptr<KMSpeechOutput> MakeOutput();

}  // namespace KMAudioModule
