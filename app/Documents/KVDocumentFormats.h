#pragma once
// KVDocumentFormats: the export and save format lists of the screenplay and rich-text documents.

#include <vector>

#include "Common/Document/KVSaveAsFormat.h"

// Each call builds a new list whose handles own new format objects, in the order the Export and
// Save As panels offer them. Only the formats this program writes are listed.
namespace KVDocumentFormats {

// The template, RTF, plain text, text with layout, HTML, the scheduling export, the converter
// stream, the script-based-editing text, the PDF and the tab-delimited text.
std::vector<KVSaveAsFormat> GetScriptExportFormats();
// The template, RTF, plain text, text with layout, HTML and the PDF.
std::vector<KVSaveAsFormat> GetTextExportFormats();
// The PDF of a screenplay only.
std::vector<KVSaveAsFormat> GetPDFExportFormats();
// The native file (the same list for both kinds).
std::vector<KVSaveAsFormat> GetScriptNativeFormats();
std::vector<KVSaveAsFormat> GetTextNativeFormats();

}  // namespace KVDocumentFormats
