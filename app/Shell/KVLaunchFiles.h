#pragma once
// KVLaunchFiles: the documents named on the command line.

#include <string>
#include <vector>

// `korvel file.kvx [more files]` opens each file at launch instead of a new untitled script. The
// program's name, the options of the legacy conversion with their folders, the headless export's
// option with its target, and any other option are not files; after "--" every argument is one.
// Plain data: no platform calls.
namespace KVLaunchFiles {

inline constexpr const char* kConversionSourceOption = "--kvr-src";
inline constexpr const char* kConversionDestinationOption = "--kvr-dest";
// `--export-pdf OUT.pdf SCRIPT.kvx`: a driver's headless export (KMCommandLineExport); its target
// is no file to open.
inline constexpr const char* kExportPdfOption = "--export-pdf";
inline constexpr const char* kEndOfOptions = "--";

// The file arguments of the process arguments (the program's name first), in their order, as
// given (relative paths stay relative).
std::vector<std::string> FromArguments(const std::vector<std::string>& arguments);

}  // namespace KVLaunchFiles
