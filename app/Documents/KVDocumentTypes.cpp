#include "app/Documents/KVDocumentTypes.h"

#include <array>
#include <utility>

namespace KVDocumentTypes {

namespace {

struct TypeRow {
    const char* type;
    const char* extension;
    const char* exportEvent;  // empty: an export to it records nothing
};

// One row per type identifier: its preferred extension and its export event.
constexpr std::array<TypeRow, 13> kTypes{{
    {kNative, "kvx", ""},
    {kScreenplayTemplate, "kvxt", "ExportKVXT"},
    {kLegacyDocument, "kvr", ""},
    {kLegacyTemplate, "kvt", ""},
    {kConverter, "fcf", "ExportFCF"},
    {kHTML, "html", "ExportHTML"},
    {kRTF, "rtf", "ExportRTF"},
    {kPlainText, "txt", "ExportTXT"},
    {kSchedulingExport, "sex", "ExportSchedExp"},
    {kLayoutText, "txt", "ExportTXTLayout"},
    {kScriptBasedEditingText, "txt", "ExportAvid"},
    {kTabDelimitedText, "txt", "ExportTabDial"},
    {kPDF, "pdf", ""},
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

const std::vector<NativeFileKind>& NativeFileKinds() {
    static const std::vector<NativeFileKind> kinds{
        {kNative, "application/x-korvel-document", PreferredExtension(kNative)},
        {kScreenplayTemplate, "application/x-korvel-template", PreferredExtension(kScreenplayTemplate)},
    };
    return kinds;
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
