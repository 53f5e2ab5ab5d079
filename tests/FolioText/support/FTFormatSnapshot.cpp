/*
 * Reads a text unit by unit into plain values that can be compared with ==, then uses such
 * snapshots to check an undoable format edit. For each unit, one helper fills the character fields
 * and the other the paragraph fields of the same FTUnitFormat. Paragraph values are thus repeated
 * for each unit of a paragraph: the four units of "abc\r" carry the same ones.
 */
#include "tests/FolioText/support/FTFormatSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVOwnedEngineBlock.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

using namespace TextEngine;

namespace FolioTesting {

namespace {

void AddCharacterFormat(MemoryRef document, const OffsetRange& unit, FTUnitFormat& format) {
    StyleRecord style{};
    StyleRecord mask{};
    // The range holds a single unit, so there are no differing styles to merge and the mask is not
    // read afterwards.
    GetStyleInfo(document, &unit, false, &style, &mask);
    format.pointSize = style.pointSize;
    format.fontIndex = style.fontIndex;
    format.namedStyleId = style.namedStyleId;
    std::copy(std::begin(style.styleValues), std::end(style.styleValues), format.values.begin());
}

void AddParagraphFormat(MemoryRef document, const OffsetRange& unit, FTUnitFormat& format) {
    // The named local owns the engine's range list and must live until CollectStyleAttributes has
    // used it.
    const auto ranges = KVFolioUtils::KVOwnedEngineBlock::RangeList(document, unit);
    ParagraphRecord record;
    ParagraphRecord mask;
    CollectStyleAttributes(document, ranges.Get(), false, &record, &mask);
    format.alignment = record.alignment;
    format.paragraphFlags = record.paragraphFlags;
    // Only the stops in use are copied, so leftover entries can't make two equal formats differ.
    // The clamp keeps the copy inside the array: a count of 3 copies three stops, a negative one
    // none.
    format.tabs.assign(record.tabs, record.tabs + std::clamp<int>(record.tabCount, 0, kMaxTabStops));
    format.namedParagraphStyleId = record.namedParagraphStyleId;
    format.defaultTabSpacing = record.defaultTabSpacing;
    format.leftIndent = record.leftIndent;
    format.rightIndent = record.rightIndent;
    format.firstIndent = record.firstIndent;
    format.spaceBefore = record.spaceBefore;
}

}  // namespace

FTFormatSnapshot TakeFormatSnapshot(KVFolioText& text) {
    FTFormatSnapshot shot{TextOf(text), {}};
    for (int offset = 0; offset < text.GetTextSize(); ++offset) {
        const OffsetRange unit{offset, offset + 1};
        FTUnitFormat format;
        AddCharacterFormat(text.GetEngineRef(), unit, format);
        AddParagraphFormat(text.GetEngineRef(), unit, format);
        shot.units.push_back(format);
    }
    return shot;
}

void ExpectUndoAndRedo(KVUndoMgr& undo, KVFolioText& text, const FTFormatSnapshot& before) {
    const FTFormatSnapshot after = TakeFormatSnapshot(text);
    // An edit that changed nothing stops here, since undoing it would prove nothing.
    ASSERT_NE(before, after);
    ASSERT_EQ(1u, undo.GetUndoCount());
    undo.Undo();
    EXPECT_EQ(before, TakeFormatSnapshot(text));
    undo.Redo();
    EXPECT_EQ(after, TakeFormatSnapshot(text));
}

}  // namespace FolioTesting
