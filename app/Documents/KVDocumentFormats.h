#pragma once
// KVDocumentFormats: the export and save format lists of the screenplay and rich-text documents.

#include <vector>

#include "Common/Document/KVSaveAsFormat.h"

// Each call builds a new list whose handles own new format objects, in the order the Export and
// Save As panels offer them. Only the formats this program writes are listed: the plain text,
// laid-out text, script-based editing, HTML, RTF, converter and scheduling formats join the lists
// at their places with their exporters, and the tab-delimited format stands in the script's list
// only while an exporter writes it.
namespace KVDocumentFormats {

// The template, the PDF and the tab-delimited text.
std::vector<KVSaveAsFormat> GetScriptExportFormats();
// The template and the PDF.
std::vector<KVSaveAsFormat> GetTextExportFormats();
// The PDF of a screenplay only.
std::vector<KVSaveAsFormat> GetPDFExportFormats();
// The native file (the same list for both kinds).
std::vector<KVSaveAsFormat> GetScriptNativeFormats();
std::vector<KVSaveAsFormat> GetTextNativeFormats();

}  // namespace KVDocumentFormats
