/*
 * Builds the three-paragraph text on the engine and checks edits by comparing snapshots taken
 * before and after them. A test takes a snapshot, makes one edit and passes the snapshot to
 * ExpectOneUndoableStep, which undoes and redoes the edit through the shared undo manager. A text
 * handed to MakeText must therefore record its steps on mUndo for that check to work.
 */
#include "tests/FolioText/support/FTEditingFixture.h"

#include <algorithm>

#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "engine/core/TEGeometry.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/select/TESelection.h"

using namespace TextEngine;

namespace FolioTesting {

void FTEditingFixture::SetUp() {
    FTTextFixture::SetUp();
    MakeText();
}

void FTEditingFixture::TearDown() {
    // Undo steps go before the text they may refer to, and the text goes before the base fixture
    // is taken down.
    mUndo.ClearAll();
    mText.reset();
    FTTextFixture::TearDown();
}

void FTEditingFixture::MakeText(std::unique_ptr<KVFolioText> text) {
    mUndo.ClearAll();
    mText = text ? std::move(text) : std::make_unique<KVFolioText>(&mUndo);
    InsertText(mText->GetEngineRef(), kThreeParagraphs, 0);
    // Units 4 to 6, the letters "def"; the return at 7 keeps its size.
    const OffsetRange def{4, 7};
    SetPointSize(mText->GetEngineRef(), 24, &def, false);
}

void FTEditingFixture::Select(int start, int end) {
    SetSelection(mText->GetEngineRef(), start, end, 0, SelectionRedraw::kNo);
}

FTEditingFixture::Snapshot FTEditingFixture::Take() {
    Snapshot shot{TextOf(*mText), {}, {}};
    for (int offset = 0; offset < mText->GetTextSize(); ++offset) {
        const OffsetRange unit{offset, offset + 1};
        StyleRecord style{};
        StyleRecord mask{};
        GetStyleInfo(mText->GetEngineRef(), &unit, false, &style, &mask);
        UnitStyle unitStyle{style.pointSize, style.fontIndex, {}};
        std::copy(std::begin(style.styleValues), std::end(style.styleValues), unitStyle.values.begin());
        shot.styles.push_back(unitStyle);
    }
    // The format is stored before the end is tested, so an empty text still gives one paragraph.
    // "abc\r" gives two: the range ends at 4, the text size, but unit 3 is a return, so the loop
    // goes on to the empty paragraph at 4. "ghi" at the end has no return and stops it.
    for (int start = 0;;) {
        const KVParagraphDesc format = mText->GetParagraphDesc(KVRangeSpec(start));
        shot.paragraphs.push_back({format.GetStyleSheetID().GetParagraphStyleID(), format.GetFirstIndent(),
                                   format.GetLeftIndent(), format.GetRightIndent(), format.GetSpaceBefore()});
        const int next = mText->GetParagraphRange(start).end;
        if (next <= start || next > mText->GetTextSize()) break;
        if (next == mText->GetTextSize() && mText->GetCharacter(next - 1) != u'\r') break;
        start = next;
    }
    return shot;
}

// A failed ASSERT leaves only this function; the calling test goes on.
void FTEditingFixture::ExpectOneUndoableStep(const Snapshot& before) {
    const Snapshot after = Take();
    ASSERT_NE(before, after);
    ASSERT_EQ(1u, mUndo.GetUndoCount());
    mUndo.Undo();
    EXPECT_EQ(before, Take());
    mUndo.Redo();
    EXPECT_EQ(after, Take());
}

}  // namespace FolioTesting
