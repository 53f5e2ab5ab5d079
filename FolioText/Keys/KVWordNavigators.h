#pragma once
// The word moves of the navigation keys: to the next word start or end and to the previous word
// start, as caret moves and as selection extensions.

#include "FolioText/Keys/KVTextNavigatorImp.h"

// Base of the forward word moves; NextPosition is the offset a move from an offset goes to.
class KVNextWordNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    // The start of the next word: past the carriage return at a paragraph end; otherwise the end
    // of the word around the offset, any punctuation right there, then the spaces after it (not
    // beyond the paragraph end).
    virtual int NextPosition(int offset) const;
    int NextWordStart(int offset) const;
};

// The caret goes to the next word start from the selection start.
class KVNextWordStartNavigator : public KVNextWordNavigator {
public:
    using KVNextWordNavigator::KVNextWordNavigator;

protected:
    bool Navigate() override;
};

// The caret goes to the next word end from the moving end.
class KVNextWordEndNavigator : public KVNextWordNavigator {
public:
    using KVNextWordNavigator::KVNextWordNavigator;

protected:
    // The next word start, stepped over a carriage return it lands on (not at the text's end).
    int NextPosition(int offset) const override;
    // The end of the word around the offset, or of the next one when the offset ends a word.
    int NextWordEnd(int offset) const;
    bool Navigate() override;
};

// The moving end goes to the next word start.
class KVNextWordStartSelectionExtender : public KVNextWordNavigator {
public:
    using KVNextWordNavigator::KVNextWordNavigator;

protected:
    bool Navigate() override;
};

// The moving end goes to the next word end.
class KVNextWordEndSelectionExtender : public KVNextWordEndNavigator {
public:
    using KVNextWordEndNavigator::KVNextWordEndNavigator;

protected:
    bool Navigate() override;
};

// The caret goes to the previous word start from the moving end.
class KVPreviousWordNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    // Just before the carriage return at a paragraph start; otherwise back over the spaces (not
    // beyond the paragraph start) and then to the start of the word there, or back over the
    // punctuation right before.
    int PreviousWordStart(int offset) const;
    bool Navigate() override;
};

// The moving end goes to the previous word start.
class KVPreviousWordSelectionExtender : public KVPreviousWordNavigator {
public:
    using KVPreviousWordNavigator::KVPreviousWordNavigator;

protected:
    bool Navigate() override;
};
