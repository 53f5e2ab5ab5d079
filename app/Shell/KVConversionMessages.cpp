/*
 * Builds each line as a complete string and prints nothing itself, so the caller decides where the
 * text goes. The functions share no state and can be called in any order; a caller adds no line
 * feed of its own.
 */
#include "app/Shell/KVConversionMessages.h"

#include <cstdio>

namespace KVConversionMessages {

std::string Opening(const std::string& fileURL) {
    return "Opening \"" + fileURL + "\"\n";
}

std::string Converting(const std::string& name, unsigned long number, unsigned long total) {
    // A total of 0 gives 0 percent instead of a division by zero.
    const double fraction = total == 0 ? 0.0 : static_cast<double>(number) / static_cast<double>(total);
    char place[96];
    // Only the numbers go through the fixed buffer; the name is joined on afterwards, so a long
    // one is not cut off. For 1 of 4 the fraction is 0.25 and the text reads " - 1 of 4 ( 25%)...
    // ".
    std::snprintf(place, sizeof place, " - %lu of %lu (%3.0f%%)... \n", number, total, fraction * 100.0);
    return "Converting \"" + name + "\"" + place;
}

std::string Saved(const std::string& name) {
    return "Saved \"" + name + "\"\n";
}

std::string SaveFailed(const std::string& name) {
    return "Failed to save \"" + name + "\"\n";
}

std::string ReadFailed() {
    return "Failed to read .kvr file\n";
}

std::string NoLegacyFiles() {
    return "No .KVR files to convert in source directory\n";
}

std::string CouldNotCreateDestination(const std::string& reason) {
    return "Could not create destination - " + reason + "\n";
}

std::string SourceMissing(const std::string& source) {
    return "Source folder \"" + source + "\" does not exist\n";
}

std::string SourceNotAFolder(const std::string& source) {
    return "Source \"" + source + "\" is not a folder\n";
}

std::string DestinationNotAFolder(const std::string& destination) {
    return "Destination \"" + destination + "\" is not a folder\n";
}

std::string CouldNotReadSource(const std::string& source, const std::string& reason) {
    return "Could not read source folder \"" + source + "\" - " + reason + "\n";
}

std::string CouldNotChangeDirectory(const std::string& destination, const std::string& reason) {
    return "Could not change working directory to: " + destination + " - " + reason + "\n";
}

}  // namespace KVConversionMessages
