#pragma once
// KVSpellCheckDocData: the spelling data one text keeps and saves with itself.

#include <cstdint>
#include <set>
#include <string>

#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVSmartRanges.h"

// What the writer chose to leave unmarked in one text: ranges whose findings are ignored, words
// ignored throughout the text, and the spell document tag that keeps the text's ignored words
// apart from other texts' in the platform checker. The text owns it and keeps the ranges in step
// with its edits; spelling managers point to it. The ranges drop out when the writer edits them.
class KVSpellCheckDocData : public KVStreamObject {
public:
    using Range = KVGenericRange<int>;
    using Ranges = KVSmartRanges<Range>;
    using Words = std::set<std::string>;

    KVSpellCheckDocData() = default;

    // The stored ranges replace the ignored ranges and the stored words join the ignored words;
    // a damaged count throws KVException "Corrupted file" and leaves the data as it was. An empty
    // record leaves it as it was.
    void Read(KVIStream& stream) override;
    // The ignored ranges as a record, then the words as an int32 count and strings in set order;
    // data as made (no range, no word) writes nothing. The tag is not written.
    void Write(KVOStream& stream) override;

    // Ignored ranges in UTF-16 offsets, sorted by start; touching ranges stay apart.
    const Ranges& GetIgnoredRanges() const { return mIgnoredRanges; }
    // Adds the range in start order; an empty range is not kept.
    void AddIgnoredRange(const Range& range) { mIgnoredRanges.Add(range); }
    // Empties the ignored ranges; the words stay.
    void ClearIgnoredRanges() { mIgnoredRanges.Clear(); }
    // Follows an edit of the text: length units inserted at offset when length is 0 or more; the
    // deletion of {offset + length, offset} (offset is the end of what went) when negative.
    void AdjustForEdit(int offset, int length);

    // UTF-8 words, in byte order.
    const Words& GetIgnoredWords() const { return mIgnoredWords; }
    void AddIgnoredWord(const std::string& word) { mIgnoredWords.insert(word); }
    // Empties the ignored words; the ranges stay.
    void ClearIgnoredWords() { mIgnoredWords.clear(); }

    // The platform checker's tag for the text; 0 stands for no particular document.
    std::int64_t GetSpellDocumentTag() const { return mSpellDocumentTag; }
    void SetSpellDocumentTag(std::int64_t tag) { mSpellDocumentTag = tag; }

    // No range, no word and the ranges' flag as made.
    bool IsEmpty() const;

private:
    // On: a range the writer types into is dropped rather than widened.
    static constexpr bool kDropEditedRanges = true;

    Ranges mIgnoredRanges{kDropEditedRanges};
    Words mIgnoredWords;
    std::int64_t mSpellDocumentTag = 0;
};
