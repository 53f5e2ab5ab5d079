#include "app/Documents/KVDocumentTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace KVDocumentTypes {

namespace {

struct TypeRow {
    const char* type;
    const char* extension;
    const char* exportEvent;  // empty: an export to it records nothing
    Role role;
};

// One row per type identifier: its preferred extension, its export event and its role.
constexpr std::array<TypeRow, 13> kTypes{{
    {kNative, "kvx", "", Role::kEditor},
    {kScreenplayTemplate, "kvxt", "ExportKVXT", Role::kEditor},
    {kLegacyDocument, "kvr", "", Role::kViewer},
    {kLegacyTemplate, "kvt", "", Role::kViewer},
    {kConverter, "fcf", "ExportFCF", Role::kViewer},
    {kHTML, "html", "ExportHTML", Role::kNone},
    {kRTF, "rtf", "ExportRTF", Role::kViewer},
    {kPlainText, "txt", "ExportTXT", Role::kViewer},
    {kSchedulingExport, "sex", "ExportSchedExp", Role::kNone},
    {kLayoutText, "txt", "ExportTXTLayout", Role::kNone},
    {kScriptBasedEditingText, "txt", "ExportAvid", Role::kNone},
    {kTabDelimitedText, "txt", "ExportTabDial", Role::kNone},
    {kPDF, "pdf", "", Role::kNone},
}};

bool IsReadable(const TypeRow& row) {
    return row.role == Role::kViewer || row.role == Role::kEditor;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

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

Role GetRole(const std::string& type) {
    const TypeRow* row = FindRow(type);
    return row ? row->role : Role::kNone;
}

std::vector<std::string> ReadableTypes() {
    std::vector<std::string> types;
    for (const TypeRow& row : kTypes)
        if (IsReadable(row)) types.emplace_back(row.type);
    return types;
}

std::vector<std::string> ReadableFileTypes() {
    std::vector<std::string> extensions;
    for (const TypeRow& row : kTypes)
        if (IsReadable(row)) extensions.push_back(std::string(".") + row.extension);
    return extensions;
}

std::string ReadableTypeForExtension(const std::string& extension) {
    const std::string lowered = Lowered(extension);
    for (const TypeRow& row : kTypes)
        if (IsReadable(row) && lowered == row.extension) return row.type;
    return {};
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
