/*
 * Finds word targets by scanning forward in NextWordStart or back in PreviousWordStart. Caret
 * moves pass the result to MoveCaretTo, extenders to ExtendTo. NextPosition is virtual, so the
 * word end moves can also step over a carriage return.
 */
#include "FolioText/Keys/KVWordNavigators.h"

int KVNextWordNavigator::NextPosition(int offset) const {
    return NextWordStart(offset);
}

int KVNextWordNavigator::NextWordStart(int offset) const {
    if (!IsDocumentEnd(offset) && IsParagraphEnd(offset)) return offset + 1;
    int r = WordEnd(offset);
    // Punctuation is skipped only when no word continues at the offset: in "ab, cd" a move from 0
    // stops at 2, and one from 2 passes the comma and the space to 4.
    if (r == offset) {
        while (!IsDocumentEnd(r) && IsPunctuation(r)) ++r;
    }
    while (!IsDocumentEnd(r) && IsSpace(r) && !IsParagraphEnd(r)) ++r;
    return r;
}

bool KVNextWordStartNavigator::Navigate() {
    return MoveCaretTo(NextPosition(SelectionStart()));
}

int KVNextWordEndNavigator::NextPosition(int offset) const {
    const int next = NextWordStart(offset);
    if (IsDocumentEnd(next)) return next;
    return IsParagraphEnd(next) ? next + 1 : next;
}

int KVNextWordEndNavigator::NextWordEnd(int offset) const {
    int b = offset;
    if (WordEnd(b) == b) b = NextPosition(b);
    return WordEnd(b);
}

bool KVNextWordEndNavigator::Navigate() {
    return MoveCaretTo(NextWordEnd(MovingEnd()));
}

bool KVNextWordStartSelectionExtender::Navigate() {
    ExtendTo(NextPosition(MovingEnd()));
    return true;
}

bool KVNextWordEndSelectionExtender::Navigate() {
    ExtendTo(NextWordEnd(MovingEnd()));
    return true;
}

int KVPreviousWordNavigator::PreviousWordStart(int offset) const {
    int b = offset;
    // A paragraph break takes a move of its own, so the scans below never cross it from here.
    if (IsParagraphStart(b) && !IsDocumentStart(b)) return b - 1;
    while (SpaceBefore(b) && !IsParagraphStart(b)) --b;
    // In "ab, " from offset 4, the space scan stops at 3 and the punctuation scan then goes back
    // to 2.
    if (!PunctuationBefore(b)) return IsParagraphStart(b) ? b : WordStart(b);
    while (PunctuationBefore(b)) --b;
    return b;
}

bool KVPreviousWordNavigator::Navigate() {
    return MoveCaretTo(PreviousWordStart(MovingEnd()));
}

bool KVPreviousWordSelectionExtender::Navigate() {
    ExtendTo(PreviousWordStart(MovingEnd()));
    return true;
}
