#pragma once
// KVCompareDocument: two scripts compared into a third, marked up: what only the first has in red
// and struck out, what only the second has in blue, what both have in black.

#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;
class KVSPText;

// One paragraph or word of a script being compared: equal to another when their texts are equal
// byte for byte.
struct KVSequenceElement {
    std::string text;
    KVGenericRange<int> range{INT_MAX, 0};
    bool lastInText = false;
    bool operator==(const KVSequenceElement& other) const { return text == other.text; }
};

using KVSequence = std::vector<KVSequenceElement>;

// The comparison runs paragraph by paragraph, then word by word inside every stretch where both
// scripts differ, each level by a longest-common-subsequence search whose level table keeps only
// the entries above 0. The passages are put together with their paragraph formats and elements
// in a text of their own, never laid out, which goes into the target in one paste; the target's element list
// becomes the first script's elements followed by those of the second whose names the first lacks. Dual
// dialogues of both scripts stand as paragraphs while the comparison runs and are put back after it in every
// case. The cancel test is asked after each sequence is built and before each word comparison.
class KVCompareDocument {
public:
    using CancelTest = std::function<bool()>;

    // How passages go into the target: consecutive ones of the same script as one paste, or each
    // element on its own (the result the joined pastes must equal).
    enum class Pasting { kJoined, kEach };

    // Joined passages are collected in parts of about this many UTF-16 units, joined at the end.
    static constexpr int kPartLength = 32768;

    KVCompareDocument(KVSPText* first, KVSPText* second, KVSPText* target, CancelTest cancelled = {},
                      Pasting pasting = Pasting::kJoined, int partLength = kPartLength);
    ~KVCompareDocument();
    KVCompareDocument(const KVCompareDocument&) = delete;
    KVCompareDocument& operator=(const KVCompareDocument&) = delete;

    // Builds the result; false when cancelled or a script is missing.
    bool Compare();

    // The elements of A, in A's order, of one longest common subsequence of A and B (the level
    // search: each level the leftmost matches past the previous level's). entries, when given,
    // receives the number of level-table entries kept. The cancel test, when given, is asked
    // every kColumnsPerAsk elements of A; once it answers true the search stops with what it has.
    static constexpr int kColumnsPerAsk = 512;
    static KVSequence FindCommon(const KVSequence& a, const KVSequence& b, std::size_t* entries = nullptr,
                                 const CancelTest& cancelled = {});

    // The paragraph and word sequences of a range of a text.
    static KVSequence ParagraphSequence(KVSPText& text);
    static KVSequence WordSequence(KVSPText& text, KVGenericRange<int> range);

    enum Origin { kSecondOnly = 0, kFirstOnly = 1, kBoth = 2 };

private:
    bool CompareSequences(const KVSequence& a, const KVSequence& b, int phase);
    bool CompareWords(KVGenericRange<int> first, KVGenericRange<int> second);
    // Adds the passage to the one waiting to be put into the target when it continues it (the
    // same origin, the next characters of the same script); otherwise puts the waiting one in
    // first. Consecutive elements thus go in as one paste.
    void Emit(const KVSequence& sequence, std::size_t from, std::size_t to, Origin origin);
    void FlushPassage();
    void PutPassage(Origin origin, KVGenericRange<int> range, bool lastInText);
    void MarkRange(KVFolioText& text, Origin origin, KVGenericRange<int> range);
    void MergeElements();
    bool Cancelled() const { return mCancelled && mCancelled(); }

    KVSPText* mFirst;
    KVSPText* mSecond;
    KVSPText* mTarget;
    CancelTest mCancelled;
    Pasting mPasting;
    // The passage waiting to be put into the target.
    struct Passage {
        bool waiting = false;
        Origin origin = kBoth;
        KVGenericRange<int> range{0, 0};
        bool lastInText = false;
    };
    Passage mPassage;
    int mPartLength;
    // The joined result while it is built, before it goes into the target: its passages in order,
    // in parts of about mPartLength units.
    std::vector<std::unique_ptr<KVFolioText>> mParts;
    // Pastes the other parts onto the first, in order.
    void JoinParts();
};
