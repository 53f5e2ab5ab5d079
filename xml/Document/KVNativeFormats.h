#pragma once
// KVNativeFormats: the save formats of the text documents and the lookup of a format by name.

#include <string>
#include <vector>

#include "Common/Document/KVSaveAsFormat.h"

// Each call builds a new list whose handles own new format objects.

// The screenplay's and the rich text's save formats: the native file (KVXMLFormat) in both.
std::vector<KVSaveAsFormat> GetScriptNativeFormats();
std::vector<KVSaveAsFormat> GetTextNativeFormats();
// Their descriptions and extensions, in list order.
std::vector<std::string> GetScriptNativeFormatDescriptions();
std::vector<std::string> GetScriptNativeFormatExtensions();
std::vector<std::string> GetTextNativeFormatDescriptions();
std::vector<std::string> GetTextNativeFormatExtensions();

// A handle sharing the first format of the list whose description equals the text exactly; the
// null format when none does.
KVSaveAsFormat FindFormatByDescription(const std::vector<KVSaveAsFormat>& formats,
                                       const std::string& description);
KVSaveAsFormat FindScriptNativeFormatByDescription(const std::string& description);
KVSaveAsFormat FindTextNativeFormatByDescription(const std::string& description);
