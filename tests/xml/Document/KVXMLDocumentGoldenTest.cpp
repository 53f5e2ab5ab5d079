// The bytes of a whole saved screenplay: the reference script's opening with formatted runs,
// paragraph texts, an indented paragraph, characters XML must escape or drop, and an alternate,
// saved through the native file and compared with the stored file byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"

using ScriptTesting::SCParagraph;

namespace {

constexpr const char* kGoldenFile = KORVEL_TEST_DATA_DIR "/reference-opening.kvx";
// The same file as saved when every element's attributes were written in the order of their names.
constexpr const char* kNameOrderFile = KORVEL_TEST_DATA_DIR "/reference-opening-name-order.kvx";

class KVXMLDocumentGoldenTest : public xmltest::XMLDocumentFixture {
protected:
    // The reference script's first scenes, decorated so that every part of a paragraph's writing
    // has something to write.
    KVSPDocument& ReferenceOpening() {
        KVSPDocument& document = MakeScreenplay();
        KVSPText& text = *document.GetText();
        text.SetPaperSize(8.5, 11.0);
        text.SetPageView();
        std::vector<SCParagraph> paragraphs = ScriptTesting::ReferenceScriptParagraphs(4);
        paragraphs[1].text += " Tom & Jerry say \"<hello>\"\tand 'bye' \xF0\x9F\x8E\xAC\x01.";
        ScriptTesting::FillParagraphs(*document.GetScript(), paragraphs);
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);

        KVSPParagraphDataMgr& runs = *text.GetParagraphDataMgr();
        KVSPParagraphRun numbered;
        numbered.SetSceneNumber("1");
        numbered.SetBookmark("Opening");
        numbered.SetLabel("Green");
        runs.SetRunAt(numbered, 0);

        text.ApplyFontDesc(KVFontDesc::MakeStyles(1), KVRangeSpec(starts[1], starts[1] + 4),
                           KVFolioText::UndoRecording::kNone);
        KVFontDesc italic;
        italic.SetStyle(2);
        italic.SetSize(14);
        text.KVFolioText::ApplyFontDesc(italic, KVRangeSpec(starts[3] + 2, starts[3] + 9),
                                        KVFolioText::UndoRecording::kNone);
        text.KVFolioText::SetParagraphDesc(KVParagraphDesc::MakeLeftIndent(50), KVRangeSpec(starts[5]));

        const int speech = starts[2];
        if (!runs.GetRunAt(KVPositionSpec(speech))) runs.SetRunAt(KVSPParagraphRun(), speech);
        auto alternate = std::make_shared<KVFolioText>();
        alternate->InsertTextAt(KVString("Another way to say it."), KVRangeSpec(0));
        runs.GetRunAt(KVPositionSpec(speech))->AddAltID(text.GetTextData().GetAltManager().AddAlt(alternate));
        return document;
    }

    std::string Save(KVSPDocument& document) {
        const std::string path = PathOf("Opening.kvx");
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(path));
        return ReadFile(path);
    }
};

TEST_F(KVXMLDocumentGoldenTest, TheSavedReferenceOpeningHasTheStoredBytes) {
    const std::string bytes = Save(ReferenceOpening());
    // KORVEL_WRITE_GOLDEN=1 stores the bytes as the new golden file (after a deliberate change).
    if (const char* write = std::getenv("KORVEL_WRITE_GOLDEN"); write && std::string(write) == "1") {
        std::ofstream(kGoldenFile, std::ios::binary) << bytes;
    }
    const std::string golden = ReadFile(kGoldenFile);
    ASSERT_FALSE(golden.empty()) << kGoldenFile;
    EXPECT_EQ(golden, bytes);
}

// A file written before the attributes took their written order reads as the stored file does:
// both, opened and saved again, give the same bytes.
TEST_F(KVXMLDocumentGoldenTest, AFileWithTheAttributesInNameOrderReadsAsTheStoredFile) {
    const auto reopened = [this](const char* file, const std::string& name) {
        KVSPDocument& document = MakeScreenplay();
        EXPECT_TRUE(KVFolioXMLFile::OpenXMLFile(document, KVFile(KVFileSpec(file)))) << file;
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(PathOf(name)));
        return ReadFile(PathOf(name));
    };
    const std::string fromStored = reopened(kGoldenFile, "FromStored.kvx");
    ASSERT_FALSE(fromStored.empty());
    EXPECT_EQ(fromStored, reopened(kNameOrderFile, "FromNameOrder.kvx"));
}

}  // namespace
