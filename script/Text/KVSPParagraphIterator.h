#pragma once
// KVSPParagraphIterator: a forward walk over the paragraphs of a screenplay scene.

#include <memory>

#include "script/Text/KVSPParagraph.h"

class KVScript;
class KVTextInterface;

// Steps through handles: from the paragraph at an offset, each step takes the handle that Next
// answers (into and through a dual-dialogue block's columns), until the end handle. Every walk
// has one shape: an iterator at an offset, an end iterator, and steps while the two differ.
class KVSPParagraphIterator {
public:
    // The end iterator.
    KVSPParagraphIterator();
    // A plain handle on the paragraph at the offset of the script's text, even at a dual-dialogue
    // block.
    KVSPParagraphIterator(KVScript* script, int offset);

    // Two end handles are equal; an end handle differs from any other; else the handles' text and
    // offset decide.
    friend bool operator==(const KVSPParagraphIterator& a, const KVSPParagraphIterator& b);
    friend bool operator!=(const KVSPParagraphIterator& a, const KVSPParagraphIterator& b) {
        return !(a == b);
    }

    KVSPParagraph& operator*() const { return *mCurrent; }
    KVSPParagraph* operator->() const { return mCurrent.get(); }
    KVSPParagraphIterator& operator++();

    // The script's screenplay text; null for the end iterator.
    KVTextInterface* GetTextInterface() const;

private:
    std::shared_ptr<KVSPParagraph> mCurrent;
    KVScript* mScript = nullptr;
};
