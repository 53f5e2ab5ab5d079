#pragma once
// A fixture with a text object of three paragraphs on an undo manager, and the checks the
// editing tests share: text and style snapshots, one undoable step, notification counts.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TERecords.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace FolioTesting {

// "abc\r" {0, 4}, "def\r" {4, 8}, "ghi" {8, 11}; "def" is set in a larger size.
inline constexpr const char* kThreeParagraphs = "abc\rdef\rghi";

class FTEditingFixture : public FTTextFixture {
protected:
    using Range = KVGenericRange<int>;

    // The style fields of one unit that the tests set or carry.
    struct UnitStyle {
        std::int64_t pointSize = 0;
        std::int16_t fontIndex = 0;
        std::array<std::int16_t, TextEngine::kStyleSlotCount> values{};
        friend bool operator==(const UnitStyle&, const UnitStyle&) = default;
    };
    // The paragraph format fields of one paragraph.
    struct ParagraphFormat {
        std::int32_t styleSheet = 0;
        std::int32_t firstIndent = 0;
        std::int32_t leftIndent = 0;
        std::int32_t rightIndent = 0;
        std::int32_t spaceBefore = 0;
        friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
    };
    // The text with the style of every unit and the format of every paragraph (the empty one
    // after a final break included), so that undo is checked against the runs too.
    struct Snapshot {
        std::string text;
        std::vector<UnitStyle> styles;
        std::vector<ParagraphFormat> paragraphs;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    void SetUp() override;
    void TearDown() override;

    // Makes the text (of a derived class when given) and fills it.
    void MakeText(std::unique_ptr<KVFolioText> text = nullptr);
    void Select(int start, int end);
    Snapshot Take();
    // Undo gives back the text before the step, redo the text after it.
    void ExpectOneUndoableStep(const Snapshot& before);

    KVUndoMgr mUndo;
    std::unique_ptr<KVFolioText> mText;

private:
};

}  // namespace FolioTesting
