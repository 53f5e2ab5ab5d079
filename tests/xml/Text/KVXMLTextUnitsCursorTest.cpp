// A screenplay's paragraphs written with their runs' units taken through one cursor kept over the
// text print as the same paragraphs written with each run's units looked up afresh, with engine
// blocks small enough that runs cross their edges, and with the text edited between the walks
// while the cursor is kept.

#include "engine/text/TETextUnitsCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextParts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Text/KVXMLSPParagraphNodeWriter.h"

namespace {

using Range = KVGenericRange<int>;

class KVXMLTextUnitsCursorTest : public xmltest::XMLDocumentFixture {
protected:
    // Small blocks for the engine the text runs on, until the test ends.
    void UseSmallBlocks(KVSPText& text) {
        const TextEngine::MemoryLock lock(text.GetPagedText().GetEngineRef());
        mGlobals = lock.As<TextEngine::Document>()->globals;
        mLargestBlock = mGlobals->largestBlock;
        mGlobals->largestBlock = 24;
    }
    static std::int64_t BlockCount(KVSPText& text) {
        const TextEngine::MemoryLock lock(text.GetPagedText().GetEngineRef());
        return TextEngine::GetRecordCount(lock.As<TextEngine::Document>()->blocks);
    }
    void TearDown() override {
        if (mGlobals) mGlobals->largestBlock = mLargestBlock;
        XMLDocumentFixture::TearDown();
    }

    // Every paragraph of the text written in order, through the cursor when one is given.
    static std::string WrittenParagraphs(KVSPText& text, TextEngine::TextUnitsCursor* units) {
        const std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
        xml->CreateDocument("Content");
        KVSPTextParts& parts = KVSPTextParts::Of(text);
        const int length = text.GetTextLength();
        for (int position = 0;;) {
            const Range paragraph = text.GetRange(
                KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(position)));
            KVXMLSPParagraphNodeWriter(parts, paragraph, *xml, nullptr, nullptr, nullptr, nullptr, units)
                .Write();
            if (paragraph.end >= length) break;
            position = paragraph.end + 1;
        }
        return xml->SaveToString();
    }

private:
    TextEngine::EngineGlobals* mGlobals = nullptr;
    std::int64_t mLargestBlock = 0;
};

TEST_F(KVXMLTextUnitsCursorTest, ParagraphsThroughTheCursorPrintAsParagraphsLookedUpAfresh) {
    std::mt19937 random(50);
    KVSPDocument& document = MakeScreenplay();
    KVSPText& text = *document.GetText();
    UseSmallBlocks(text);
    ScriptTesting::FillParagraphs(*document.GetScript(), ScriptTesting::ReferenceScriptParagraphs(3));
    TextEngine::TextUnitsCursor cursor(text.GetPagedText().GetEngineRef());
    ASSERT_GT(BlockCount(text), 20);
    for (int walk = 0; walk < 8; ++walk) {
        SCOPED_TRACE(walk);
        EXPECT_EQ(WrittenParagraphs(text, nullptr), WrittenParagraphs(text, &cursor));
        // Edits that move, split and join blocks: insertions, deletions and a restyled run.
        for (int edit = 0; edit < 6; ++edit) {
            const int length = text.GetTextLength();
            const int at = static_cast<int>(random() % static_cast<unsigned>(length));
            switch (random() % 3) {
                case 0:
                    text.InsertTextAt(KVString("and then some more words "), KVRangeSpec(at));
                    break;
                case 1:
                    text.DeleteText(
                        KVRangeSpec(at, std::min(length, at + 1 + static_cast<int>(random() % 40))));
                    break;
                default:
                    text.ApplyFontDesc(KVFontDesc::MakeStyles(1), KVRangeSpec(at, std::min(length, at + 9)),
                                       KVFolioText::UndoRecording::kNone);
            }
        }
    }
}

}  // namespace
