#pragma once
// The paragraph moves of the navigation keys, as caret moves and as selection extensions.

#include "FolioText/Keys/KVTextNavigatorImp.h"

// The caret goes to the start of the selection's paragraph, or of the paragraph before when the
// selection starts a paragraph; false at the text's start.
class KVPreviousParagraphNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The caret goes to the start of the next paragraph, or to the text's end from the last one.
class KVNextParagraphNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The caret goes to the end of the selection's paragraph, or of the next one when the selection
// starts at a paragraph end; false at the text's end.
class KVNextParagraphEndNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The moving end goes to the start of its paragraph, or of the one before from a paragraph start.
class KVPreviousParagraphSelectionExtender : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The moving end goes to the end of its paragraph, or of the next one from a paragraph end.
class KVNextParagraphEndSelectionExtender : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};

// The moving end goes past the end of its paragraph (to the next paragraph's start), or to the
// text's end from the last one.
class KVNextParagraphSelectionExtender : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;

protected:
    bool Navigate() override;
};
