/*
 * Assembles the format lists by appending newly made format objects to a vector, so the order of
 * the calls is the order of the list. Scripts and texts start from one shared list and add their
 * own formats behind it.
 */
#include "app/Documents/KVDocumentFormats.h"

#include <memory>

#include "FolioText/Print/KVTextToPDFExportObject.h"
#include "interchange/Export/KVExportFormat.h"
#include "script/Print/KVSPToPDFExportObject.h"
#include "xml/Document/KVKorvelTemplateFormat.h"
#include "xml/Document/KVNativeFormats.h"

namespace KVDocumentFormats {

namespace {

// The title page preference is read when the object is made; a list built earlier keeps the
// setting it was built with.
std::unique_ptr<KVSPToPDFExportObject> ScriptPDF() {
    return std::make_unique<KVSPToPDFExportObject>(KVSPToPDFExportObject::IncludesTitlePageByPreference());
}

// The formats scripts and texts both export to, first in both lists.
std::vector<KVSaveAsFormat> SharedTextFormats() {
    // A format added here appears in both export lists, ahead of their own entries: five shared
    // formats make ten for a script and six for a text.
    std::vector<KVSaveAsFormat> formats;
    formats.emplace_back(std::make_unique<KVKorvelTemplateFormat>());
    formats.emplace_back(std::make_unique<KVRichTextFormat>());
    formats.emplace_back(std::make_unique<KVTextOnlyFormat>());
    formats.emplace_back(std::make_unique<KVTextOnlyWithLayoutFormat>());
    formats.emplace_back(std::make_unique<KVHTMLDocumentFormat>());
    return formats;
}

}  // namespace

std::vector<KVSaveAsFormat> GetScriptExportFormats() {
    std::vector<KVSaveAsFormat> formats = SharedTextFormats();
    formats.emplace_back(std::make_unique<KVSchedExportFormat>());
    formats.emplace_back(std::make_unique<KVFileConverterFormat>());
    formats.emplace_back(std::make_unique<KVAvidScriptBasedEditingFormat>());
    formats.emplace_back(ScriptPDF());
    formats.emplace_back(std::make_unique<KVTabDelimitBasedEditingFormat>());
    return formats;
}

std::vector<KVSaveAsFormat> GetTextExportFormats() {
    std::vector<KVSaveAsFormat> formats = SharedTextFormats();
    formats.emplace_back(std::make_unique<KVTextToPDFExportObject>());
    return formats;
}

std::vector<KVSaveAsFormat> GetPDFExportFormats() {
    std::vector<KVSaveAsFormat> formats;
    formats.emplace_back(ScriptPDF());
    return formats;
}

std::vector<KVSaveAsFormat> GetScriptNativeFormats() {
    // The leading :: selects the global function; without it the name would find this function
    // again and recurse without end.
    return ::GetScriptNativeFormats();
}

std::vector<KVSaveAsFormat> GetTextNativeFormats() {
    // Needs the same global qualifier as the script list above.
    return ::GetTextNativeFormats();
}

}  // namespace KVDocumentFormats
