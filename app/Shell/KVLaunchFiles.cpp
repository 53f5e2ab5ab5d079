/*
 * Sorts the process arguments into documents and everything else in one left-to-right pass, with a
 * flag that switches the sorting off once "--" is met.
 */
#include "app/Shell/KVLaunchFiles.h"

namespace KVLaunchFiles {

namespace {

// An option whose value is the argument after it.
bool TakesValue(const std::string& argument) {
    return argument == kConversionSourceOption || argument == kConversionDestinationOption ||
           argument == kExportPdfOption;
}

// A lone "-" has size 1 and so counts as a file.
bool IsOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

}  // namespace

std::vector<std::string> FromArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (optionsEnded) {
            files.push_back(argument);
        } else if (argument == kEndOfOptions) {
            optionsEnded = true;
        } else if (TakesValue(argument)) {
            // For `korvel --kvr-src in a.kvx` the index moves from 1 to 2, so "in" is passed over
            // and only a.kvx is returned.
            ++index;  // the folder or file belongs to the option
        } else if (!IsOption(argument) && !argument.empty()) {
            files.push_back(argument);
        }
    }
    return files;
}

}  // namespace KVLaunchFiles
