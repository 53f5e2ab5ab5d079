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
// The source folder named on the command line is not there.
std::string SourceMissing(const std::string& source);
// The source, or the destination, named on the command line is there but is no folder.
std::string SourceNotAFolder(const std::string& source);
std::string DestinationNotAFolder(const std::string& destination);
// The source folder cannot be listed; `reason` says why.
std::string CouldNotReadSource(const std::string& source, const std::string& reason);
// The destination cannot become the current directory, where the conversion log is written; the
// run stops, so that the log never lands in the folder the program was started from.
std::string CouldNotChangeDirectory(const std::string& destination, const std::string& reason);

}  // namespace KVConversionMessages
