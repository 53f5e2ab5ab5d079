#pragma once
// A plain UTF-16 text for tests that resolve range specifications: paragraphs end at carriage
// returns and lines are laid out at a fixed width, so every answer is plain arithmetic.

#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVRangeSpecAccessor.h"
#include "tests/Common/fakes/KVRangePrinting.h"

// Implements the text side of range resolution over a string. Layout: each character is
// kCharWidth points wide and each line kLineHeight points high; a paragraph wraps after the last
// space that fits in the line width (in characters), or is cut at the width when no space fits;
// its carriage return stays on its last line. Pages hold a fixed number of lines and are numbered
// from 0. Words are runs of ASCII letters, digits and apostrophes and of non-ASCII units.
class KVFakeText : public KVRangeSpecAccessor {
public:
    static constexpr int kCharWidth = 10;
    static constexpr int kLineHeight = 12;

    explicit KVFakeText(std::u16string text = {}, int lineWidth = 1000);

    void SetText(std::u16string text);
    void SetSelection(KVGenericRange<int> selection) { mSelection = selection; }
    void SetAnchor(int anchor) { mAnchor = anchor; }
    void SetVisibleRect(const KVGenericRect<int>& rect) { mVisibleRect = rect; }
    void SetLinesPerPage(int lines) { mLinesPerPage = lines; }

    // The laid-out lines, in order (for tests of the layout itself).
    const std::vector<KVGenericRange<int>>& GetLines() const { return mLines; }
    // What the specifications asked for.
    int GetPointQueryCount() const { return mPointQueries; }
    int GetLastPageAsked() const { return mLastPage; }

    KVGenericRange<int> GetParagraphRange(int offset) override;
    KVGenericRange<int> GetWordRange(int offset) override;
    KVGenericRange<int> GetLineRange(int offset) override;
    KVGenericRange<int> GetPageRange(int page) override;
    KVGenericRange<int> GetSelection() override { return mSelection; }
    KVGenericRange<int> GetDocumentRange() override { return {0, Length()}; }
    int GetOffset(const KVPositionSpec& position) override;
    int GetOffsetFromPoint(const KVGenericPoint<int>& point) override;
    int GetSelectionAnchor() override { return mAnchor; }
    KVGenericRange<int> GetVisibleRange() override;
    char16_t GetCharacter(int offset) override;

private:
    int Length() const { return static_cast<int>(mText.size()); }
    int Clamp(int offset) const;
    bool IsWordUnit(int offset) const;
    void LayOut();
    void LayOutParagraph(int start, int end);
    int LineIndexAt(int offset) const;

    std::u16string mText;
    int mLineWidth;
    int mLinesPerPage = 3;
    KVGenericRange<int> mSelection{0, 0};
    int mAnchor = -1;
    KVGenericRect<int> mVisibleRect;
    std::vector<KVGenericRange<int>> mLines;
    int mPointQueries = 0;
    int mLastPage = -1;
};
