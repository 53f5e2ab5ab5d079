// Backspace, forward delete and the arrow keys.

#include "engine/edit/TEEditingKeys.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/draw/TEDraw.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/format/TECharClass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/detail/TETextScanner.h"

#include <algorithm>
#include <array>

namespace TextEngine {
namespace {

// Carries out the editing keys, whose units are read from the engine settings and not fixed here.
// HandleEditingKey matches the unit, then sends deletions to DeleteKey and arrows to a horizontal
// or vertical caret move. StepCaret serves both sides: an arrow places the caret with it, while
// DeleteKey only asks where the step would end and deletes up to there. So both keys treat
// ignorable units, hidden text and line feeds alike. The selection and its anchor are the state
// shared by these steps.
constexpr std::array kKeySettings{kSettingBackspace, kSettingLeft, kSettingRight,
                                  kSettingUp,        kSettingDown, kSettingDelete};

// Document attribute: a line feed is stepped over together with the unit before it.
constexpr std::int64_t kAttrSkipLineFeeds = 0x02;

// A setting of 0 means no key, so unit 0 never matches. The cast matters for units from 0x8000 up:
// 0xF700 is held in the signed setting as -2304 and would not compare equal without it.
bool IsKey(const Document* doc, char16_t unit, int setting) {
    const std::int16_t code = doc->globals->engineSettings[setting];
    return code != 0 && static_cast<char16_t>(code) == unit;
}

bool IsHiddenAt(Document* doc, TextScanner& text, std::int64_t offset) {
    if (!(doc->attributes & kAttrHideHidden)) return false;
    const StyleRecord* style = text.StyleAt(offset);
    return style && style->styleValues[kSlotHidden - 1] != 0;
}

// Whether a character step passes over the unit at offset instead of stopping before it.
bool StepPasses(Document* doc, TextScanner& text, std::int64_t offset) {
    if (text.ClassAt(offset, kCharIgnorable) != 0) return true;
    if (IsHiddenAt(doc, text, offset)) return true;
    return (doc->attributes & kAttrSkipLineFeeds) && text.ClassAt(offset, kCharLineFeed) != 0;
}

// Without a selection, or past its last point, the answer is a zeroed point, so callers then read
// offset 0.
SelectionPoint PointAt(Document* doc, std::int64_t index) {
    SelectionPoint point{};
    if (doc->selection && index < GetRecordCount(doc->selection)) GetRecord(doc->selection, index, &point);
    return point;
}

std::int64_t CaretOffset(Document* doc) {
    return detail::ClampToText(doc, PointAt(doc, 0).offset);
}

void ClearCaretEndOfLine(Document* doc) {
    if (!doc->selection || GetRecordCount(doc->selection) < 1) return;
    MemoryLock lock(doc->selection);
    lock.As<SelectionPoint>()[0].flags &= static_cast<std::uint16_t>(~kPointEndOfPreviousLine);
}

// A range selection collapses to its first (moving left) or last (moving right) offset.
void CollapseSelection(Document* doc, std::int64_t delta) {
    if (doc->selectionRangeCount <= 0) return;
    std::int64_t first = 0;
    std::int64_t last = 0;
    GetSelectionBounds(doc, &first, &last);
    const std::int64_t to = delta < 0 ? first : last;
    SetSelection(doc, to, to, 0, SelectionRedraw::kYes);
}

// When placing, a range collapses first and the step starts from there: [5, 9) moved right by 1
// ends at 10, not 9, if nothing is passed over. delta must not be 0, or the loop over passed units
// would not end.
std::int64_t CharacterStep(Document* doc, std::int64_t delta, CaretPlacement placement) {
    if (placement == CaretPlacement::kPlace) CollapseSelection(doc, delta);
    const std::int64_t length = doc->textLength;
    std::int64_t r = std::clamp<std::int64_t>(CaretOffset(doc) + delta, 0, length);
    {
        TextScanner text(doc);
        // The caret does not stop in front of a unit of this class, in either direction. If one
        // stands at 5, a step right from 4 lands on 5 and goes on to 6, and a step left from 6
        // lands on 5 and goes on to 4.
        if (delta > 0 && r < length && text.ClassAt(r, kCharWordBreak) != 0) ++r;
        while (r > 0 && r < length && StepPasses(doc, text, r)) r += delta;
        if (delta < 0 && r > 0 && text.ClassAt(r, kCharWordBreak) != 0) --r;
    }
    // With a delta larger than 1 either way, the loop can jump past the start or the end of the
    // text.
    r = std::clamp<std::int64_t>(r, 0, length);
    if (placement == CaretPlacement::kPlace)
        SetSelection(doc, r, r, 0, SelectionRedraw::kYes);
    else
        UpdateInsertionStyle(doc->self);
    return r;
}

// The end of the selection that moves: the one away from the anchor.
std::int64_t MovingEnd(Document* doc) {
    // With the anchor at 3 and the selection [3, 8) the answer is 8; with the anchor at 8 it is 3.
    // Without a range it is the caret itself.
    const SelectionPoint first = PointAt(doc, 0);
    if (doc->selectionRangeCount <= 0) return first.offset;
    std::int64_t last = 0;
    GetSelectionBounds(doc, nullptr, &last);
    return first.offset == doc->selectionAnchor ? last : first.offset;
}

// Deletes [from, to) block by block and redraws the lines it changed.
void DeleteKeyRange(Document* doc, std::int64_t from, std::int64_t to, std::int64_t drawMode) {
    ++doc->changeCount;
    EditResult result;
    // With no result to fill, DeleteFromBlock skips laying out the edited block, which is wanted
    // only when the lines are drawn afterwards.
    EditResult* wanted = drawMode != kDrawLayoutOnly ? &result : nullptr;
    std::int64_t left = to - from;
    std::int64_t redrawFrom = from;
    bool first = true;
    while (left > 0) {
        // from stays put, because the text after each deletion moves down to it. For [10, 30) with
        // a block ending at 22, the first call removes 12 units and the second takes the other 8
        // as [10, 18).
        std::int64_t stop = from + left;
        const std::int64_t changed = DeleteFromBlock(doc, from, &stop, left, wanted);
        // Only the first answer is kept: it can lie before from, where lines had to be laid out
        // again.
        if (first) redrawFrom = changed;
        first = false;
        if (stop <= from) break;
        left -= stop - from;
    }
    if (wanted) detail::DisplayRange(doc, redrawFrom, result.lastChanged, kDrawLineByLine);
}

void DeleteKey(Document* doc, bool forward, std::int64_t drawMode) {
    if (doc->selectionRangeCount > 0) {
        DeleteRanges(doc->self, nullptr, kDrawLayoutOnly);
        if (drawMode != kDrawLayoutOnly)
            detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
        return;
    }
    const std::int64_t caret = CaretOffset(doc);
    if ((forward && caret >= doc->textLength) || (!forward && caret <= 0)) {
        ShowCaret(doc);
        return;
    }
    {
        TextScanner text(doc);
        // A hidden unit next to the caret stops the key, so text the user cannot see is not
        // deleted.
        if (IsHiddenAt(doc, text, forward ? caret : caret - 1)) return;
    }
    // The caret stays where it is; only the offset is wanted. With line feeds stepped over,
    // backspace at 7 after a return at 5 and a line feed at 6 gets 5, and both units go.
    const std::int64_t other = StepCaret(doc, forward ? 1 : -1, 0, CaretPlacement::kKeep);
    DeleteKeyRange(doc, std::min(caret, other), std::max(caret, other), drawMode);
}

// Left at offset 0 and right at the text's end do not step; answers whether the key is done.
bool StopsAtTextEdge(Document* doc, std::int64_t delta, std::int64_t modifiers) {
    std::int64_t first = 0;
    std::int64_t last = 0;
    GetSelectionBounds(doc, &first, &last);
    const std::int64_t edge = delta < 0 ? 0 : doc->textLength;
    // Only the end on the side of the movement counts: the first offset for left, the last for
    // right.
    if ((delta < 0 ? first : last) != edge) return false;
    const bool ranges = doc->selectionRangeCount > 0;
    if (!(modifiers & kKeyExtend)) {
        if (ranges)
            SetSelection(doc, edge, edge, 0, SelectionRedraw::kYes);
        else
            ShowCaret(doc);
        return true;
    }
    if (!ranges) {
        ShowCaret(doc);
        return true;
    }
    // The selection touches the edge. If its anchor is elsewhere, the moving end is already there
    // and the key is done. In a text of 20 units with [12, 20) selected, extending right stops for
    // anchor 12 but goes on for anchor 20, where the end at 12 moves.
    return doc->selectionAnchor != edge;
}

void ArrowKey(Document* doc, std::int64_t delta, std::int64_t modifiers) {
    if (StopsAtTextEdge(doc, delta, modifiers)) return;
    StepCaret(doc, delta, modifiers | kKeyFromKeyboard, CaretPlacement::kPlace);
}

}  // namespace

std::int64_t IsEditingKey(const EngineGlobals* globals, char16_t unit) {
    if (!globals) return 0;
    for (int setting : kKeySettings) {
        const std::int16_t code = globals->engineSettings[setting];
        if (code != 0 && static_cast<char16_t>(code) == unit) return 1;
    }
    return 0;
}

// Only units[index] is read, and the caller must ensure that index lies inside units. Deletions
// return early, so the caret reset at the end serves the arrows.
void HandleEditingKey(Document* doc, const char16_t* units, std::int64_t index, std::int64_t modifiers,
                      std::int64_t drawMode) {
    if (!doc || !units || index < 0 || !doc->selection) return;
    const char16_t key = units[index];
    ClearCaretEndOfLine(doc);
    if (IsKey(doc, key, kSettingBackspace) || IsKey(doc, key, kSettingDelete)) {
        // If both settings hold the same code, the key deletes forward.
        DeleteKey(doc, IsKey(doc, key, kSettingDelete), drawMode);
        return;
    }
    if (IsKey(doc, key, kSettingLeft)) ArrowKey(doc, -1, modifiers);
    if (IsKey(doc, key, kSettingRight)) ArrowKey(doc, 1, modifiers);
    if (IsKey(doc, key, kSettingUp)) MoveCaretVertically(doc, modifiers | kKeyVertical, -1);
    if (IsKey(doc, key, kSettingDown)) MoveCaretVertically(doc, modifiers | kKeyVertical, 1);
    doc->caretCache = 0;
    ShowCaret(doc);
}

// Answers the offset that moved: the end away from the anchor for word steps and extensions, the
// new caret offset for a character step. An extension changes the selection whatever placement
// says.
std::int64_t StepCaret(Document* doc, std::int64_t delta, std::int64_t modifiers, CaretPlacement placement) {
    if (!doc) return 0;
    if (modifiers & kKeyByWords) {
        // Only the sign of delta matters here, so 3 moves one word just as 1 does.
        const std::int64_t command = (delta > 0 ? kCaretNextWord : kCaretPreviousWord) |
                                     ((modifiers & kKeyExtend) ? std::int64_t{kCaretExtend} : 0);
        MoveCaret(doc->self, command, placement == CaretPlacement::kPlace);
        return MovingEnd(doc);
    }
    if (modifiers & kKeyExtend) {
        ExtendSelection(doc, delta, (modifiers & kKeyFromKeyboard) ? std::int64_t{kUnitAnchored} : 0,
                        SelectionRedraw::kYes);
        return MovingEnd(doc);
    }
    return CharacterStep(doc, delta, placement);
}

}  // namespace TextEngine
