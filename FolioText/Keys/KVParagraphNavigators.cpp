/*
 * Works out one target offset for each paragraph move and passes it to MoveCaretTo or ExtendTo.
 * ParagraphAround ends before the carriage return, so one step past that end reaches the next
 * paragraph.
 */
#include "FolioText/Keys/KVParagraphNavigators.h"

#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"

bool KVPreviousParagraphNavigator::Navigate() {
    const int s = SelectionStart();
    if (IsDocumentStart(s)) return false;
    // In "ab", a return at 2 and "cd", offset 3 starts a paragraph, so 2 is looked up and the
    // caret goes to 0.
    return MoveCaretTo(ParagraphAround(IsParagraphStart(s) ? s - 1 : s).start);
}

bool KVNextParagraphNavigator::Navigate() {
    const int e =
        GetText()
            .GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVSelectionRangeSpec()))
            .end;
    return MoveCaretTo(IsDocumentEnd(e) ? e : ParagraphAround(e + 1).start);
}

bool KVNextParagraphEndNavigator::Navigate() {
    const int s = SelectionStart();
    if (IsDocumentEnd(s)) return false;
    return MoveCaretTo(ParagraphAround(IsParagraphEnd(s) ? s + 1 : s).end);
}

bool KVPreviousParagraphSelectionExtender::Navigate() {
    const int m = MovingEnd();
    // Offset 0 stays as it is, since stepping back would give -1.
    const int b = IsParagraphStart(m) && !IsDocumentStart(m) ? m - 1 : m;
    ExtendTo(ParagraphAround(b).start);
    return true;
}

bool KVNextParagraphEndSelectionExtender::Navigate() {
    const int m = MovingEnd();
    const int b = IsParagraphEnd(m) && !IsDocumentEnd(m) ? m + 1 : m;
    ExtendTo(ParagraphAround(b).end);
    return true;
}

bool KVNextParagraphSelectionExtender::Navigate() {
    const int e = ParagraphAround(MovingEnd()).end;
    ExtendTo(IsDocumentEnd(e) ? e : e + 1);
    return true;
}
