#pragma once
// KVConversionMessages: the lines a command-line conversion of legacy documents prints.

#include <string>

// Every line ends with its line feed; names and addresses are put in as they are (UTF-8).
namespace KVConversionMessages {

// Before a file is opened: its file URL ("file:///...", percent-encoded).
std::string Opening(const std::string& fileURL);
// Before a document is saved: its name, its place among all the files found (from 1) and that
// place as a percentage of the total, right-aligned in three characters without decimals.
std::string Converting(const std::string& name, unsigned long number, unsigned long total);
std::string Saved(const std::string& name);
// The native file of the document could not be written.
std::string SaveFailed(const std::string& name);
// A file did not open as a document.
std::string ReadFailed();
std::string NoLegacyFiles();
// The destination folder could not be made; `reason` says why.
std::string CouldNotCreateDestination(const std::string& reason);
// Logged (not printed) when the destination cannot become the current directory: the conversion
// log then lands in the current directory.
std::string CouldNotChangeDirectory(const std::string& destination, const std::string& current);

}  // namespace KVConversionMessages
