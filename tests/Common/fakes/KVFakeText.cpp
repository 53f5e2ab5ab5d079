/*
 * Keeps a UTF-16 string together with the line ranges computed from it and answers range queries
 * from the two. Each change of text replaces the string and rebuilds the lines at once, so the
 * queries work on a current layout. There is at least one line even for empty text, and the line
 * and point lookups depend on that.
 */
#include "tests/Common/fakes/KVFakeText.h"

#include <algorithm>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"

// A width of at least 1 is what lets LayOutParagraph advance; with 0 and no space to break at, a
// line would end where it starts and the loop would not finish.
KVFakeText::KVFakeText(std::u16string text, int lineWidth) : mLineWidth(std::max(1, lineWidth)) {
    SetText(std::move(text));
}

void KVFakeText::SetText(std::u16string text) {
    mText = std::move(text);
    LayOut();
}

int KVFakeText::Clamp(int offset) const {
    return std::clamp(offset, 0, Length());
}

bool KVFakeText::IsWordUnit(int offset) const {
    if (offset < 0 || offset >= Length()) return false;
    const char16_t c = mText[offset];
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'\'' ||
           c >= 0x80;
}

void KVFakeText::LayOut() {
    mLines.clear();
    int start = 0;
    for (int i = 0; i < Length(); ++i) {
        if (mText[i] != u'\r') continue;
        LayOutParagraph(start, i + 1);
        start = i + 1;
    }
    // Empty text gets the single line {0, 0}, while text ending in a carriage return gets no extra
    // empty line after it.
    if (start < Length() || mLines.empty()) LayOutParagraph(start, Length());
}

// Greedy filling: a line ends after the last space within the width (spaces may hang past it),
// else at the width; the carriage return never starts a line of its own.
void KVFakeText::LayOutParagraph(int start, int end) {
    const int textEnd = (end > start && mText[end - 1] == u'\r') ? end - 1 : end;
    int lineStart = start;
    while (textEnd - lineStart > mLineWidth) {
        int breakAt = lineStart + mLineWidth;
        // The search starts one past the width so that a space there can hang. At width 5, "hello
        // world" has its space at index 5 and gives {0, 6} and {6, 11}; "abcdefgh" has none and
        // gives {0, 5} and {5, 8}.
        for (int i = lineStart + mLineWidth; i > lineStart; --i) {
            if (mText[i] == u' ') {
                breakAt = i + 1;
                break;
            }
        }
        mLines.push_back({lineStart, breakAt});
        lineStart = breakAt;
    }
    mLines.push_back({lineStart, end});
}

int KVFakeText::LineIndexAt(int offset) const {
    const int o = Clamp(offset);
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        if (o < mLines[i].end) return static_cast<int>(i);
    }
    return static_cast<int>(mLines.size()) - 1;
}

KVGenericRange<int> KVFakeText::GetParagraphRange(int offset) {
    const int o = Clamp(offset);
    int start = o;
    while (start > 0 && mText[start - 1] != u'\r') --start;
    int end = o;
    while (end < Length() && mText[end] != u'\r') ++end;
    if (end < Length()) ++end;  // the carriage return belongs to its paragraph
    return {start, end};
}

KVGenericRange<int> KVFakeText::GetWordRange(int offset) {
    const int o = Clamp(offset);
    int anchor = o;
    if (!IsWordUnit(anchor)) {
        // An offset just after a word still finds it: in "ab cd", offset 2 gives {0, 2}. Between
        // two spaces the result is empty.
        if (!IsWordUnit(anchor - 1)) return {o, o};
        anchor = o - 1;
    }
    int start = anchor;
    while (IsWordUnit(start - 1)) --start;
    int end = anchor;
    while (IsWordUnit(end)) ++end;
    return {start, end};
}

KVGenericRange<int> KVFakeText::GetLineRange(int offset) {
    return mLines[LineIndexAt(offset)];
}

KVGenericRange<int> KVFakeText::GetPageRange(int page) {
    // Stored before the range check, so tests also see requests for pages that do not exist.
    mLastPage = page;
    const int first = page * mLinesPerPage;
    if (page < 0 || first >= static_cast<int>(mLines.size())) return {Length(), Length()};
    const int last = std::min(first + mLinesPerPage, static_cast<int>(mLines.size())) - 1;
    return {mLines[first].start, mLines[last].end};
}

int KVFakeText::GetOffset(const KVPositionSpec& position) {
    return position.GetOffset(*this);
}

// The nearest offset on the line under the point; a line's carriage return and the offset after a
// wrapped line's last character are not hit.
int KVFakeText::GetOffsetFromPoint(const KVGenericPoint<int>& point) {
    ++mPointQueries;
    const int lineIndex = std::clamp(point.y / kLineHeight, 0, static_cast<int>(mLines.size()) - 1);
    const KVGenericRange<int> line = mLines[lineIndex];
    const bool lastLineOfText =
        lineIndex + 1 == static_cast<int>(mLines.size()) && (line.IsEmpty() || mText[line.end - 1] != u'\r');
    // On a wrapped line {0, 6}, x = 100 gives column 10 and is cut back to offset 5, since offset
    // 6 already belongs to the next line.
    const int lastOffset = lastLineOfText ? line.end : std::max(line.start, line.end - 1);
    const int column = std::max(0, point.x / kCharWidth);
    return std::min(line.start + column, lastOffset);
}

KVGenericRange<int> KVFakeText::GetVisibleRange() {
    return KVRectangleRangeSpec(mVisibleRect).GetRange(*this);
}

char16_t KVFakeText::GetCharacter(int offset) {
    if (offset < 0 || offset >= Length()) return 0;
    return mText[offset];
}
