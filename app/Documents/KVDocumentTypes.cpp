/*
 * Answers questions about document types from one constant table with a row per type identifier.
 * Most queries either find the row of an identifier or walk the table and keep the readable rows,
 * so its order is also the order of those results. The writable lists are kept apart from it, and
 * the save operation chooses between them, PDF and the native type.
 */
#include "app/Documents/KVDocumentTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace KVDocumentTypes {

namespace {

// The row count of the table is written out in its type. Raising it without adding a row would
// leave a row of null pointers, which the comparisons in the lookups must not meet.
struct TypeRow {
    const char* type;
    const char* extension;
    const char* exportEvent;  // empty: an export to it records nothing
    const char* description;  // the name a save panel offers it by
    Role role;
};

// One row per type identifier: its preferred extension, its export event, its description and its
// role.
constexpr std::array<TypeRow, 13> kTypes{{
    {kNative, "kvx", "", "Korvel Document", Role::kEditor},
    {kScreenplayTemplate, "kvxt", "ExportKVXT", "Korvel Template", Role::kEditor},
    {kLegacyDocument, "kvr", "", "Korvel Legacy Document", Role::kViewer},
    {kLegacyTemplate, "kvt", "", "Korvel Legacy Template", Role::kViewer},
    {kConverter, "fcf", "ExportFCF", "Korvel Converter File", Role::kViewer},
    {kHTML, "html", "ExportHTML", "HTML", Role::kNone},
    {kRTF, "rtf", "ExportRTF", "Rich Text Format (RTF)", Role::kViewer},
    {kPlainText, "txt", "ExportTXT", "Plain Text", Role::kViewer},
    {kSchedulingExport, "sex", "ExportSchedExp", "Scheduling Export", Role::kNone},
    {kLayoutText, "txt", "ExportTXTLayout", "Text with Layout", Role::kNone},
    {kScriptBasedEditingText, "txt", "ExportAvid", "Script-Based Editing Text", Role::kNone},
    {kTabDelimitedText, "txt", "ExportTabDial", "Tab-Delimited Text", Role::kNone},
    {kPDF, "pdf", "", "PDF", Role::kNone},
}};

// Seven of the thirteen rows pass: two editors and five viewers.
bool IsReadable(const TypeRow& row) {
    return row.role == Role::kViewer || row.role == Role::kEditor;
}

std::string Lowered(std::string text) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF, which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Compares the contents exactly, case included, so an identifier in other capitals is unknown.
const TypeRow* FindRow(const std::string& type) {
    for (const TypeRow& row : kTypes)
        if (type == row.type) return &row;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& WritableTypes() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. PDF is not in the list; TypesForSaveOperation offers it by itself.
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
    // The extensions come from the type table, which keeps the two in step. That table is
    // constexpr, so it is ready whenever this list is first built.
    static const std::vector<NativeFileKind> kinds{
        {kNative, "application/x-korvel-document", PreferredExtension(kNative)},
        {kScreenplayTemplate, "application/x-korvel-template", PreferredExtension(kScreenplayTemplate)},
    };
    return kinds;
}

std::string TypeDescription(const std::string& type) {
    const TypeRow* row = FindRow(type);
    return row ? row->description : std::string();
}

std::string ExportEventName(const std::string& type) {
    const TypeRow* row = FindRow(type);
    // An empty result does not prove the type unknown: PDF and the legacy types have rows with an
    // empty event.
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
    // Only the argument is lowered, so the extensions in the table must be written in lower case.
    const std::string lowered = Lowered(extension);
    // Four rows share "txt", but plain text is the only readable one: "TXT" gives kPlainText.
    // "html" gives an empty string, because its row has no reading role.
    for (const TypeRow& row : kTypes)
        if (IsReadable(row) && lowered == row.extension) return row.type;
    return {};
}

std::vector<std::string> TypesForSaveOperation(SaveOperation operation, ExportState exportState,
                                               ContentKind kind) {
    // A save-to of a screenplay with no export under way matches neither inner test and falls
    // through to the native type.
    if (operation == SaveOperation::kSaveTo && kind == ContentKind::kScreenplay) {
        if (exportState == ExportState::kBeatBoard) return {kPDF};
        if (exportState == ExportState::kScript) return WritableTypes();
    }
    return {kNative};
}

}  // namespace KVDocumentTypes
