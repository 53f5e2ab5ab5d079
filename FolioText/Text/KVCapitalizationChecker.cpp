/*
 * Runs a small state machine over typed characters, one UTF-16 unit a call, to decide whether the
 * letter at hand opens a sentence. ProcessCharacter appends to mBuffer and moves the state; the
 * two helpers for the space states decide at the first character after the space, then restart
 * both. After a period and one space, the buffer's last word is looked up in an exception list
 * shared by the whole process. GetWordRange cuts both that list and the typed text into words, so
 * the two sides follow one rule for periods.
 */
#include "FolioText/Text/KVCapitalizationChecker.h"

#include "Common/Strings/KVStringIDs.h"
#include "FolioText/Text/KVSentenceMarks.h"
#include "engine/port/TECaseMapping.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace {

using namespace KVSentenceMarks;
using UTF16String = KVString::UTF16String;

std::vector<UTF16String>& ExceptionWords() {
    static std::vector<UTF16String> words;
    return words;
}

bool IsPunctuation(char16_t c, KVCapitalizationChecker::Periods periods) {
    if (periods == KVCapitalizationChecker::Periods::kKeep && c == kPeriod) return false;
    return u_ispunct(c);
}

bool EndsWord(char16_t c, KVCapitalizationChecker::Periods periods) {
    return u_isspace(c) || IsPunctuation(c, periods);
}

// Symbols such as a currency sign neither start nor end a word: GetWordRange skips them in front
// of a word and keeps them inside one.
bool StartsWord(char16_t c, KVCapitalizationChecker::Periods periods) {
    return u_isalnum(c) || (periods == KVCapitalizationChecker::Periods::kKeep && c == kPeriod);
}

bool EqualIgnoringCase(const UTF16String& a, const UTF16String& b) {
    UErrorCode status = U_ZERO_ERROR;
    const int order = u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                       static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT, &status);
    return U_SUCCESS(status) && order == 0;
}

// The buffer up to the period that ended the last word: the typed letter and the spaces before
// it are left off.
UTF16String UpToLastWordEnd(const UTF16String& buffer) {
    // For "see Dr. s" the s and the space go and "see Dr." is left; an empty buffer stays empty.
    std::size_t end = buffer.size();
    if (end > 0) --end;
    while (end > 0 && u_isspace(buffer[end - 1])) --end;
    return buffer.substr(0, end);
}

}  // namespace

KVCapitalizationChecker::KVCapitalizationChecker() {
    if (ExceptionWords().empty())
        BuildExceptionWords(KVString(KVStrings::Core::kSentenceExceptionWords).ToUTF16());
}

void KVCapitalizationChecker::Reset() {
    Restart();
}

void KVCapitalizationChecker::Restart() {
    mState = kInSentence;
    mBuffer.clear();
}

bool KVCapitalizationChecker::Capitalize(KVKey& output, char16_t& character) {
    character = TextEngine::UpperCaseChar(character);
    output = KVKey::MakeCharacterKey(KVString::FromUTF16(&character, 1).ToStdString(), 0);
    return true;
}

bool KVCapitalizationChecker::AfterSentenceSpace(KVKey& output, char16_t& character) {
    if (character == kSpace) return false;
    // The first character after the space settles it, letter or not: a digit or a quote restarts
    // the tracker too.
    const bool capitalized = u_islower(character) && Capitalize(output, character);
    Restart();
    return capitalized;
}

bool KVCapitalizationChecker::AfterPeriodSpace(KVKey& output, char16_t& character) {
    // A second space counts as sentence spacing: from then on the exception list is not asked.
    if (character == kSpace) {
        mState = kAfterSentenceSpace;
        return false;
    }
    // Must come before Restart, which empties the buffer IsExceptionWord reads. Capitalize stands
    // last so that the character changes only when the tests before it hold.
    const bool capitalized =
        u_islower(character) && !IsExceptionWord(mBuffer) && Capitalize(output, character);
    Restart();
    return capitalized;
}

bool KVCapitalizationChecker::ProcessCharacter(KVKey& output, char16_t& character) {
    mBuffer.push_back(character);
    switch (mState) {
        case kInSentence:
            if (character == kExclamation || character == kQuestion) mState = kAfterMark;
            if (character == kPeriod) mState = kAfterPeriod;
            return false;
        case kAfterPeriod:
            // Any other character, such as a closing quote, keeps the state, so a space after it
            // still counts.
            if (character == kPeriod) mState = kAfterTwoPeriods;
            if (character == kSpace) mState = kAfterPeriodSpace;
            return false;
        case kAfterSentenceSpace:
            return AfterSentenceSpace(output, character);
        case kAfterTwoPeriods:
            // Two periods are no sentence end; a third makes an ellipsis, and the buffer starts
            // afresh.
            mState = kInSentence;
            if (character == kPeriod) mBuffer.clear();
            return false;
        case kAfterPeriodSpace:
            return AfterPeriodSpace(output, character);
        case kAfterMark:
            if (character == kSpace) mState = kAfterSentenceSpace;
            return false;
        default:
            Restart();
            return false;
    }
}

KVGenericRange<int> KVCapitalizationChecker::GetWordRange(const UTF16String& text, int from,
                                                          Periods periods) {
    const int length = static_cast<int>(text.size());
    from = std::clamp(from, 0, length);
    int offset = 0;
    // The step back begins one before from: in "see Dr." with from 7 and periods kept, it stops at
    // the space at 3, and the word is {4, 7}. When no word follows, start and end are both the
    // text's length.
    if (from >= 2) {
        offset = from - 1;
        while (offset > 0 && !EndsWord(text[offset], periods)) --offset;
    }
    while (offset < length && !StartsWord(text[offset], periods)) ++offset;
    const int start = offset;
    while (offset < length && !EndsWord(text[offset], periods)) ++offset;
    return {start, offset};
}

bool KVCapitalizationChecker::IsExceptionWord(const UTF16String& buffer) {
    const UTF16String text = UpToLastWordEnd(buffer);
    const KVGenericRange<int> range = GetWordRange(text, static_cast<int>(text.size()), Periods::kKeep);
    if (range.IsEmpty()) return false;
    const UTF16String word = text.substr(range.start, range.end - range.start);
    for (const UTF16String& exception : ExceptionWords())
        if (EqualIgnoringCase(word, exception)) return true;
    return false;
}

void KVCapitalizationChecker::BuildExceptionWords(const UTF16String& text) {
    std::vector<UTF16String>& words = ExceptionWords();
    words.clear();
    const int length = static_cast<int>(text.size());
    int from = 0;
    // For "Dr. Mr." the words are {0, 3} and, sought from 5, {4, 7}. Seeking from range.end would
    // step back into the word just found and never finish.
    while (from < length) {
        const KVGenericRange<int> range = GetWordRange(text, from, Periods::kKeep);
        if (range.IsEmpty()) break;
        words.push_back(text.substr(range.start, range.end - range.start));
        // The next word is sought from two characters after this one's end.
        from = range.end + 2;
    }
}

const std::vector<UTF16String>& KVCapitalizationChecker::GetExceptionWords() {
    return ExceptionWords();
}
