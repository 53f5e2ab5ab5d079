#include "app/Documents/KVDocumentTypes.h"

#include <array>
#include <utility>

namespace KVDocumentTypes {

namespace {

struct TypeRow {
    const char* type;
    const char* extension;
    const char* exportEvent;  // empty: an export to it records nothing
    const char* description;  // the name a save panel offers it by
};

// One row per type identifier: its preferred extension, its export event and its description.
constexpr std::array<TypeRow, 13> kTypes{{
    {kNative, "kvx", "", "Korvel Document"},
    {kScreenplayTemplate, "kvxt", "ExportKVXT", "Korvel Template"},
    {kLegacyDocument, "kvr", "", "Korvel Legacy Document"},
    {kLegacyTemplate, "kvt", "", "Korvel Legacy Template"},
    {kConverter, "fcf", "ExportFCF", "Korvel Converter File"},
    {kHTML, "html", "ExportHTML", "HTML"},
    {kRTF, "rtf", "ExportRTF", "Rich Text Format (RTF)"},
    {kPlainText, "txt", "ExportTXT", "Plain Text"},
    {kSchedulingExport, "sex", "ExportSchedExp", "Scheduling Export"},
    {kLayoutText, "txt", "ExportTXTLayout", "Text with Layout"},
    {kScriptBasedEditingText, "txt", "ExportAvid", "Script-Based Editing Text"},
    {kTabDelimitedText, "txt", "ExportTabDial", "Tab-Delimited Text"},
    {kPDF, "pdf", "", "PDF"},
}};

const TypeRow* FindRow(const std::string& type) {
    for (const TypeRow& row : kTypes)
        if (type == row.type) return &row;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& WritableTypes() {
    static const std::vector<std::string> types{
        kNative,     kScreenplayTemplate,     kConverter,       kHTML, kRTF, kPlainText, kSchedulingExport,
        kLayoutText, kScriptBasedEditingText, kTabDelimitedText};
    return types;
}

const std::vector<std::string>& KorvelWritableTypes() {
    static const std::vector<std::string> types{kNative, kScreenplayTemplate, kHTML,
                                                kRTF,    kPlainText,          kLayoutText};
    return types;
}

bool IsNativeType(const std::string& type) {
    return type == kNative;
}

bool IsScreenplayTemplate(const std::string& type) {
    return type == kScreenplayTemplate;
}

bool IsLegacyFileType(const std::string& type) {
    return type == kLegacyDocument;
}

bool IsLegacyTemplateType(const std::string& type) {
    return type == kLegacyTemplate;
}

std::string PreferredExtension(const std::string& type) {
    const TypeRow* row = FindRow(type);
    return row ? row->extension : std::string();
}

std::string TypeDescription(const std::string& type) {
    const TypeRow* row = FindRow(type);
    return row ? row->description : std::string();
}

std::string ExportEventName(const std::string& type) {
    const TypeRow* row = FindRow(type);
    return row ? row->exportEvent : std::string();
}

std::vector<std::string> TypesForSaveOperation(SaveOperation operation, ExportState exportState,
                                               ContentKind kind) {
    if (operation == SaveOperation::kSaveTo && kind == ContentKind::kScreenplay) {
        if (exportState == ExportState::kBeatBoard) return {kPDF};
        if (exportState == ExportState::kScript) return WritableTypes();
    }
    return {kNative};
}

}  // namespace KVDocumentTypes
