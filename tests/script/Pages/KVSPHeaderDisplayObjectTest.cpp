// The screenplay text's header field displays over a small script of two scenes on three pages.

#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Pages/KVSPHeaderDisplayObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Field = KVEmbeddedHeaderObject;
using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// Page 0: an action before the first scene; page 1: scene "1" labelled "TEASER"; page 2: scene "2".
const std::vector<SCParagraph> kParagraphs = {{"Before.", Types::kAction},
                                              {"INT. ROOM - DAY", Types::kSceneHeading},
                                              {"Waits.", Types::kAction},
                                              {"EXT. STREET - NIGHT", Types::kSceneHeading},
                                              {"Runs.", Types::kAction}};

// Opens a script, lays the five paragraphs out on three pages and gives them scene numbers, one
// label and two revision sets. Tests then add only what they need and read fields through TextOf.
class KVSPHeaderDisplayObjectTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    // The order matters: the base opens the script behind mText and mScript, the paragraphs go in
    // next, and the offsets in mStarts must exist before At can place breaks, numbers and labels.
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mText->SetPageView();  // the paper's pages
        ScriptTesting::FillParagraphs(*mScript, kParagraphs);
        mStarts = ScriptTesting::ParagraphStarts(kParagraphs);
        // Breaks before paragraphs 1 and 3, the two scene headings, leave paragraph 0 on page 0,
        // paragraphs 1 and 2 on page 1, and paragraphs 3 and 4 on page 2.
        for (std::size_t paragraph : {1U, 3U})
            mText->SetParagraphDesc(KVParagraphDesc::MakeNewPage(true),
                                    KVRangeSpec(At(paragraph), At(paragraph)));
        KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
        numbers.SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "1", KVPositionSpec(At(1)));
        numbers.SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "2", KVPositionSpec(At(3)));
        // Only the first scene gets a label, so page 0 has none to show and page 2 can show only
        // one carried over from page 1.
        numbers.SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "TEASER", KVPositionSpec(At(1)));
        // Sets are chosen by a zero-based index, but marks in the text count from 1: index 1 is
        // Pink, while mark 1 is Blue and mark 2 is Pink.
        mText->GetTextData().GetRevisionMgr().SetRevisions(
            {KVRevisionObject("Blue", KVColor(0, 0, 65535), 1),
             KVRevisionObject("Pink", KVColor(65535, 40000, 40000), 2)});
        // Lays the pages out now, after the last change to the paragraphs, so that the tests can
        // ask for a page's text straight away.
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    }

    // Turns a paragraph's place in kParagraphs into its text offset. The index is not checked, so
    // it must be below five, and SetUp must have filled mStarts.
    int At(std::size_t paragraph) const { return mStarts[paragraph]; }
    // Builds a new display for each question, so no case depends on one before it. The kind is a
    // plain int, which lets the tests pass numbers that belong to no field.
    std::string TextOf(int kind, int page) {
        return KVSPHeaderDisplayObject(kind, mText).GetText(page).StdString();
    }

    std::vector<int> mStarts;
};

}  // namespace

// The other tests name pages by number and rely on this layout. If the breaks or the paper change,
// this test fails first and shows that the fields are not to blame.
TEST_F(KVSPHeaderDisplayObjectTest, TheFixtureHasItsScenesOnPagesOneAndTwo) {
    // Asserted rather than expected, because the lines below ask for pages 1 and 2, which must
    // exist.
    ASSERT_EQ(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 3);
    EXPECT_EQ(mText->ResolveRange(KVPageRangeSpec(1)).start, At(1));
    EXPECT_EQ(mText->ResolveRange(KVPageRangeSpec(2)).start, At(3));
}

// Revision marks are added before any field is read: a style on page 2 and a deletion on page 1.
// Page 0 stays unmarked, so each page gives a different collated answer.
TEST_F(KVSPHeaderDisplayObjectTest, FieldKindsGiveTheirTextsOnEachPage) {
    mText->GetTextData().GetRevisionMgr().SetActiveIndex(1);
    // Text of the second scene carries the Pink mark; a deletion under Blue on page 1.
    mText->SetFontDesc(KVFontDesc::MakeCustomStyle(2), KVRangeSpec(At(4), At(4) + 4),
                       KVFolioText::UndoRecording::kNone);
    // The offset is one character into "Waits.", which is on page 1. No text there carries a
    // revision style, so the deletion alone has to bring "Blue" to that page.
    mScript->GetDeletionMgr().AddDeletionRun(1, At(2) + 1);
    struct Case {
        int kind;
        int page;
        std::string text;
    };
    // Pages count from 0 here but are shown from 1, so page 2 reads "3". The active revision is
    // the same whatever the page, as page 0 reads "Pink" without a mark of its own. The watermark
    // kind and the unknown kinds 0 and 9 give empty text.
    const Case cases[] = {
        {Field::kPageNumberField, 0, "1"},
        {Field::kPageNumberField, 2, "3"},
        {Field::kDateField, 1, KVStringUtils::GetShortDate()},
        {Field::kSceneNumberField, 0, ""},  // before the first scene heading
        {Field::kSceneNumberField, 1, "1"},
        {Field::kSceneNumberField, 2, "2"},
        {Field::kLabelField, 0, ""},
        {Field::kLabelField, 1, "TEASER"},
        {Field::kLabelField, 2, "TEASER"},  // carried over until the next label
        {Field::kActiveRevisionField, 0, "Pink"},
        {Field::kCollatedRevisionsField, 0, ""},  // no set governs the page
        {Field::kCollatedRevisionsField, 1, "Blue"},
        {Field::kCollatedRevisionsField, 2, "Pink"},
        {Field::kWatermarkImageField, 1, ""},
        {0, 1, ""},
        {9, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.kind, c.page), c.text) << "kind " << c.kind << " page " << c.page;
}

// SetUp has already put in two sets, so they are replaced with an empty list. Both revision fields
// must then give empty text.
TEST_F(KVSPHeaderDisplayObjectTest, ActiveRevisionIsEmptyWithoutSets) {
    mText->GetTextData().GetRevisionMgr().SetRevisions({});
    EXPECT_EQ(TextOf(Field::kActiveRevisionField, 0), "");
    EXPECT_EQ(TextOf(Field::kCollatedRevisionsField, 1), "");
}

TEST_F(KVSPHeaderDisplayObjectTest, ALockedPageShowsTheLabelItKeeps) {
    // Each run begins at the first paragraph of its page. The last one has an empty label, so page
    // 2 falls back to its plain number, index 2 plus one.
    mText->GetTextData().GetLockedPageMgr().SetPageRuns(
        {KVPageRun(At(0), 0, 0, "1"), KVPageRun(At(1), 1, 1, "1A"), KVPageRun(At(3), 2, 0, "")});
    EXPECT_EQ(TextOf(Field::kPageNumberField, 0), "1");
    EXPECT_EQ(TextOf(Field::kPageNumberField, 1), "1A");
    EXPECT_EQ(TextOf(Field::kPageNumberField, 2), "3");  // no label kept yet
}

TEST_F(KVSPHeaderDisplayObjectTest, TheScreenplayTextMakesScreenplayDisplaysAndExpandsItsHeader) {
    const std::unique_ptr<KVHeaderDisplayObject> display =
        mText->CreateHeaderDisplay(Field::kSceneNumberField);
    // Checks the concrete type made by the text's own factory, and stops on a null or other
    // display before the next line uses it.
    ASSERT_NE(dynamic_cast<KVSPHeaderDisplayObject*>(display.get()), nullptr);
    EXPECT_EQ(display->GetText(2).StdString(), "2");

    std::unique_ptr<KVFolioText> header =
        mText->GetMultiPageData().headerMgr.CreateHeaderText({0, 0, 612, 792});
    KVEmbeddedHeaderObject scene("Scene #", Field::kSceneNumberField);
    header->InsertEmbeddedRef(scene, KVRangeSpec(0, 0));
    // Offset 2 falls just after the scene field inserted at 0 and before the page number and full
    // stop that the new header already holds.
    header->SetText(KVString(" / "), KVRangeSpec(2, 2));
    // Page index 1 holds scene "1" and is shown as page 2, which gives "1 / 2." once both fields
    // are replaced by their text.
    mText->ExpandHeaderFields(*header, 1);
    EXPECT_EQ(header->GetText(KVRangeSpec(0, header->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                              KVFolioText::EmbeddedMarks::kKeep),
              KVString("1 / 2."));
}
