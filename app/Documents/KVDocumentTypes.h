#pragma once
// KVDocumentTypes: the document type identifiers of the application and what each document
// operation offers of them.

#include <string>
#include <vector>

// The identifiers are those of the program's document type table; the lists are in the order the
// save panels offer them. Plain data: no platform calls.
namespace KVDocumentTypes {

inline constexpr const char* kNative = "com.korvel.kvx";
inline constexpr const char* kScreenplayTemplate = "com.korvel.kvxt";
inline constexpr const char* kLegacyDocument = "com.korvel.kvr";
inline constexpr const char* kLegacyTemplate = "com.korvel.kvt";
inline constexpr const char* kConverter = "com.korvel.fcf";
inline constexpr const char* kHTML = "public.html";
inline constexpr const char* kRTF = "public.rtf";
inline constexpr const char* kPlainText = "public.plain-text";
inline constexpr const char* kSchedulingExport = "com.korvel.scheduling.sex";
inline constexpr const char* kLayoutText = "com.korvel.layout.text";
inline constexpr const char* kScriptBasedEditingText = "com.korvel.asbe.txt";
inline constexpr const char* kTabDelimitedText = "com.korvel.tabdelimited.txt";
inline constexpr const char* kPDF = "com.adobe.pdf";

// The save operations a document distinguishes: a save-to writes a copy (an export) and leaves
// the document's own file and name alone.
enum class SaveOperation { kSave = 0, kSaveAs = 1, kSaveTo = 2 };

// The ten types every document can be written as, native first.
const std::vector<std::string>& WritableTypes();
// The document class's own list of six types.
const std::vector<std::string>& KorvelWritableTypes();
bool IsNativeType(const std::string& type);
bool IsScreenplayTemplate(const std::string& type);
bool IsLegacyFileType(const std::string& type);
bool IsLegacyTemplateType(const std::string& type);

// The preferred file name extension of a type (without the dot); empty for an unknown type.
std::string PreferredExtension(const std::string& type);

// A native kind of file as the desktop knows it: the type identifier, the MIME type of the
// desktop entry and the MIME package in resources/desktop/, and the file name extension.
struct NativeFileKind {
    std::string type;
    std::string mimeType;
    std::string extension;
};
// Documents (screenplays and rich texts share the extension), then templates: the order of the
// desktop files.
const std::vector<NativeFileKind>& NativeFileKinds();

// The name a save panel offers the type by (unique among the types); empty for an unknown type.
std::string TypeDescription(const std::string& type);

// The usage event an export to the type records; empty for the native type and unknown types.
std::string ExportEventName(const std::string& type);

// What the application does with files of a type: opens and saves them (editor), opens them
// only (viewer: imports and older formats, saved in the native type), or only writes them.
enum class Role { kNone, kViewer, kEditor };
// The role of a type; kNone for an unknown type.
Role GetRole(const std::string& type);
// The types whose files the application opens (role viewer or editor), in table order.
std::vector<std::string> ReadableTypes();
// The preferred extension of every readable type with its leading ".", in table order: what the
// open panels offer and what the desktop files announce.
std::vector<std::string> ReadableFileTypes();
// The readable type whose preferred extension the extension (without its dot, any case) is;
// empty when no readable type has it.
std::string ReadableTypeForExtension(const std::string& extension);

// What a document's export state asks of the save panel.
enum class ExportState { kNone, kScript, kBeatBoard };
// The kind of content a document has.
enum class ContentKind { kScreenplay, kRichText };

// The types offered for an operation: a save-to of a screenplay during a script export offers the
// ten writable types, during a beat-board export PDF only; everything else (Save, Save As, a
// save-to without an export, any save-to of a text document) writes the native type only.
std::vector<std::string> TypesForSaveOperation(SaveOperation operation, ExportState exportState,
                                               ContentKind kind);

}  // namespace KVDocumentTypes
