/*
 * Keeps the ignored ranges and words of one text, moving the ranges with its edits and storing
 * both in one record, ranges first, then the words.
 */
#include "Common/Spelling/KVSpellCheckDocData.h"

#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVSpellCheckDocData::Read(KVIStream& stream) {
    if (stream.GetBytesLeft() == 0) return;
    // Read apart first, so that damage further on changes nothing.
    Ranges ranges = mIgnoredRanges;
    std::vector<std::string> words;
    stream.ReadObject(ranges);
    stream >> words;
    mIgnoredRanges = std::move(ranges);
    mIgnoredWords.insert(words.begin(), words.end());
}

void KVSpellCheckDocData::Write(KVOStream& stream) {
    stream.WriteObject(mIgnoredRanges);
    stream << static_cast<std::int32_t>(mIgnoredWords.size());
    for (const std::string& word : mIgnoredWords) stream << word;
}

void KVSpellCheckDocData::AdjustForEdit(int offset, int length) {
    if (length >= 0) {
        mIgnoredRanges.AdjustForInsertion(offset, length);
    } else {
        // Here offset is the end of the deleted span: offset 10 with length -3 removes {7, 10}.
        mIgnoredRanges.AdjustForDeletion({offset + length, offset});
    }
}

bool KVSpellCheckDocData::IsEmpty() const {
    // The flag is compared too, because Read replaces the whole ranges object.
    return mIgnoredRanges.empty() && mIgnoredWords.empty() && mIgnoredRanges.GetFlag() == kDropEditedRanges;
}
