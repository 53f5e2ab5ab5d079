// The document types: what each save operation offers and the usage event of each export.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Documents/KVDocumentTypes.h"

namespace {

using namespace KVDocumentTypes;

TEST(KVDocumentTypesTest, OffersTheTypesOfEachSaveOperation) {
    struct Case {
        SaveOperation operation;
        ExportState state;
        ContentKind kind;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> native{kNative};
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
    EXPECT_EQ((std::vector<std::string>{"com.korvel.kvx", "com.korvel.kvxt", "com.korvel.fcf", "public.html",
                                        "public.rtf", "public.plain-text", "com.korvel.scheduling.sex",
                                        "com.korvel.layout.text", "com.korvel.asbe.txt",
                                        "com.korvel.tabdelimited.txt"}),
              WritableTypes());
}

TEST(KVDocumentTypesTest, NamesTheUsageEventOfEachExport) {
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

// A save panel names the format the user chose by its description: each must name one type.
TEST(KVDocumentTypesTest, EveryWritableTypeHasADescriptionOfItsOwn) {
    std::set<std::string> seen;
    for (const std::string& type : WritableTypes()) {
        const std::string description = TypeDescription(type);
        EXPECT_FALSE(description.empty()) << type;
        EXPECT_TRUE(seen.insert(description).second) << description;
    }
    EXPECT_EQ("Korvel Document", TypeDescription(kNative));
    EXPECT_EQ("", TypeDescription("public.unknown"));
}

}  // namespace
