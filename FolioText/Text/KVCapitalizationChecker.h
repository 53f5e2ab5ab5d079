#pragma once
// The sentence-capitalisation tracker each text object owns: fed with the characters typed
// while automatic capitalisation is on, it upper-cases the first letter of a new sentence,
// unless the word that ended the previous "sentence" is an exception word (an abbreviation
// such as "Dr."). Main thread only.

#include "Common/Events/KVKey.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"

#include <vector>

class KVCapitalizationChecker {
public:
    // How the word finder treats periods.
    enum class Periods { kEndWords, kKeep };

    // State 0, empty buffer. Builds the process-wide exception list from the localized string
    // when the list is empty.
    KVCapitalizationChecker();

    // Feeds one typed character. When it must be capitalised, it is replaced in place by its
    // upper-case form and output becomes a key of that character with no modifiers, which the
    // caller types instead; answers whether that happened.
    bool ProcessCharacter(KVKey& output, char16_t& character);
    // Back to the state of construction (at a paragraph start, or after the caret moved).
    void Reset();

    // The word around from: back to the nearest space or punctuation (periods belong to words
    // with kKeep), then forward to the word's first letter or digit (or period) and on to the
    // first space or punctuation. {start, end} in UTF-16 units.
    static KVGenericRange<int> GetWordRange(const KVString::UTF16String& text, int from, Periods periods);
    // Whether the word that the buffer's last period ends (the buffer's last word once the
    // character typed after it and the spaces are left off) is an exception word, compared
    // ignoring case.
    static bool IsExceptionWord(const KVString::UTF16String& buffer);
    // Replaces the exception list with the words of text (words may hold periods).
    static void BuildExceptionWords(const KVString::UTF16String& text);
    static const std::vector<KVString::UTF16String>& GetExceptionWords();

    int GetState() const { return mState; }
    const KVString::UTF16String& GetBuffer() const { return mBuffer; }

private:
    enum State : int {
        kInSentence = 0,
        kAfterPeriod = 2,
        kAfterSentenceSpace = 3,
        kAfterTwoPeriods = 4,
        kAfterPeriodSpace = 6,
        kAfterMark = 7,
    };

    void Restart();
    bool Capitalize(KVKey& output, char16_t& character);
    bool AfterSentenceSpace(KVKey& output, char16_t& character);
    bool AfterPeriodSpace(KVKey& output, char16_t& character);

    int mState = kInSentence;
    KVString::UTF16String mBuffer;
};
