#pragma once
// KVParagraphIterator: a forward walk over the paragraphs of a text.

#include <memory>

#include "Common/Text/KVGenericRange.h"

class KVPositionSpec;
class KVTextInterface;

// The shared state of a paragraph iterator: the current paragraph with its carriage return, the
// text (not owned) and whether the walk has passed the last paragraph.
struct KVParagraphIteratorImp {
    KVGenericRange<int> paragraph;
    KVTextInterface* text = nullptr;
    bool atEnd = false;
};

// Visits the paragraphs of a text in order, each with its carriage return; a text without any
// character has one empty paragraph. Copies share their state, so advancing one advances all.
// The text must outlive the iterator and its copies.
class KVParagraphIterator {
public:
    // At the paragraph containing the position (the start of the text when it is null).
    static KVParagraphIterator Begin(KVTextInterface& text, const KVPositionSpec* position);
    // Past the last paragraph.
    static KVParagraphIterator End(KVTextInterface& text);

    // The current paragraph, carriage return included.
    const KVGenericRange<int>& operator*() const { return mImp->paragraph; }
    // To the next paragraph; past the last one the iterator equals End.
    KVParagraphIterator& operator++();
    // Equal when both are past the end, or neither is and their paragraphs are equal.
    bool operator==(const KVParagraphIterator& other) const;

    const std::shared_ptr<KVParagraphIteratorImp>& GetImp() const { return mImp; }

private:
    KVParagraphIterator(KVTextInterface& text, const KVGenericRange<int>& paragraph, bool atEnd);

    std::shared_ptr<KVParagraphIteratorImp> mImp;
};

// The n-th paragraph (from 0) with its carriage return, or {INT_MAX, 0} when there is none.
KVGenericRange<int> GetParagraphRangeByIndex(KVTextInterface& text, int n);
