// The document types: what each save operation offers, the usage event of each export, and which
// types the application opens, by which extension.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Documents/KVDocumentTypes.h"

namespace {

using namespace KVDocumentTypes;

// Checks the type table of KVDocumentTypes with lists of cases: the types offered for a save, the
// event name of an export, the role and extension of a type, the type found for an extension, and
// the descriptions. Several results are checked twice, once against another function of the table
// and once against literal strings, so a change that alters both functions alike still shows.
// Lists are compared with their order.
TEST(KVDocumentTypesTest, OffersTheTypesOfEachSaveOperation) {
    struct Case {
        SaveOperation operation;
        ExportState state;
        ContentKind kind;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> native{kNative};
    // In these cases kSave and kSaveAs offer the native type alone, even on the beat board. For
    // kSaveTo the state and the content decide: a screenplay's script gets the full list, its beat
    // board only PDF, and rich text only the native type.
    const std::vector<Case> cases{
        {SaveOperation::kSave, ExportState::kScript, ContentKind::kScreenplay, native},
        {SaveOperation::kSaveAs, ExportState::kBeatBoard, ContentKind::kScreenplay, native},
        {SaveOperation::kSaveTo, ExportState::kNone, ContentKind::kScreenplay, native},
        {SaveOperation::kSaveTo, ExportState::kScript, ContentKind::kScreenplay, WritableTypes()},
        {SaveOperation::kSaveTo, ExportState::kBeatBoard, ContentKind::kScreenplay, {kPDF}},
        {SaveOperation::kSaveTo, ExportState::kScript, ContentKind::kRichText, native},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TypesForSaveOperation(c.operation, c.state, c.kind))
            << static_cast<int>(c.operation) << " " << static_cast<int>(c.state) << " "
            << static_cast<int>(c.kind);
    // The kScript case above takes its expected list from WritableTypes() itself, so the
    // identifiers and their order are pinned here.
    EXPECT_EQ((std::vector<std::string>{"com.korvel.kvx", "com.korvel.kvxt", "com.korvel.fcf", "public.html",
                                        "public.rtf", "public.plain-text", "com.korvel.scheduling.sex",
                                        "com.korvel.layout.text", "com.korvel.asbe.txt",
                                        "com.korvel.tabdelimited.txt"}),
              WritableTypes());
}

TEST(KVDocumentTypesTest, NamesTheUsageEventOfEachExport) {
    // An empty name stands for no event: the native type gives one, and so does a type the table
    // does not know.
    const std::vector<std::pair<const char*, const char*>> cases{
        {kScreenplayTemplate, "ExportKVXT"},
        {kConverter, "ExportFCF"},
        {kHTML, "ExportHTML"},
        {kRTF, "ExportRTF"},
        {kPlainText, "ExportTXT"},
        {kSchedulingExport, "ExportSchedExp"},
        {kLayoutText, "ExportTXTLayout"},
        {kScriptBasedEditingText, "ExportAvid"},
        {kTabDelimitedText, "ExportTabDial"},
        {kNative, ""},
        {"public.unknown", ""},
    };
    for (const auto& [type, event] : cases) EXPECT_EQ(event, ExportEventName(type)) << type;
}

// The open panels and the command line open the viewer and editor types only; exports that are
// only written (HTML, the text layouts, PDF) are never offered for opening.
TEST(KVDocumentTypesTest, OpensTheViewerAndEditorTypesInTableOrder) {
    // The order of the rows matters, since the expected lists are gathered from them in turn.
    // Moving a row with a role other than kNone breaks the comparison with ReadableTypes().
    const std::vector<std::pair<const char*, Role>> roles{
        {kNative, Role::kEditor},
        {kScreenplayTemplate, Role::kEditor},
        {kLegacyDocument, Role::kViewer},
        {kLegacyTemplate, Role::kViewer},
        {kConverter, Role::kViewer},
        {kHTML, Role::kNone},
        {kRTF, Role::kViewer},
        {kPlainText, Role::kViewer},
        {kSchedulingExport, Role::kNone},
        {kLayoutText, Role::kNone},
        {kScriptBasedEditingText, Role::kNone},
        {kTabDelimitedText, Role::kNone},
        {kPDF, Role::kNone},
        {"public.unknown", Role::kNone},
    };
    std::vector<std::string> readable;
    std::vector<std::string> fileTypes;
    for (const auto& [type, role] : roles) {
        EXPECT_EQ(role, GetRole(type)) << type;
        // A type without a role adds nothing to either list, so the test also fails if
        // ReadableTypes() starts to return one, such as kHTML.
        if (role == Role::kNone) continue;
        readable.push_back(type);
        // PreferredExtension gives the extension bare, while ReadableFileTypes() has the dot:
        // "kvx" becomes ".kvx".
        fileTypes.push_back("." + PreferredExtension(type));
    }
    EXPECT_EQ(readable, ReadableTypes());
    EXPECT_EQ(fileTypes, ReadableFileTypes());
    EXPECT_EQ((std::vector<std::string>{".kvx", ".kvxt", ".kvr", ".kvt", ".fcf", ".rtf", ".txt"}),
              ReadableFileTypes());
}

TEST(KVDocumentTypesTest, FindsTheReadableTypeOfAnExtension) {
    // Case is ignored, as "KVX" and "Txt" show, but the extension must come without its dot:
    // ".kvx" finds nothing. Extensions of types that are only written, such as "html", give an
    // empty string, as an empty extension does.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"kvx", kNative},
        {"KVX", kNative},
        {"kvxt", kScreenplayTemplate},
        {"kvr", kLegacyDocument},
        {"kvt", kLegacyTemplate},
        {"fcf", kConverter},
        {"rtf", kRTF},
        {"Txt", kPlainText},
        {"html", ""},
        {"pdf", ""},
        {"sex", ""},
        {"", ""},
        {".kvx", ""},
    };
    for (const auto& [extension, type] : cases)
        EXPECT_EQ(type, ReadableTypeForExtension(extension)) << extension;
}

// A save panel names the format the user chose by its description: each must name one type.
TEST(KVDocumentTypesTest, EveryWritableTypeHasADescriptionOfItsOwn) {
    std::set<std::string> seen;
    for (const std::string& type : WritableTypes()) {
        const std::string description = TypeDescription(type);
        EXPECT_FALSE(description.empty()) << type;
        // insert() reports false when the set already holds the text, so the second type with a
        // shared description is the one named in the failure.
        EXPECT_TRUE(seen.insert(description).second) << description;
    }
    EXPECT_EQ("Korvel Document", TypeDescription(kNative));
    EXPECT_EQ("", TypeDescription("public.unknown"));
}

}  // namespace
