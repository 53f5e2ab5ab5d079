#pragma once
// KVAutoSpellChecker: checks the spelling of one text in the background while the user works.

#include <memory>
#include <utility>

#include "Common/Notify/KVObserver.h"
#include "Common/Spelling/KVSpellCheckProcessor.h"
#include "Common/Strings/KVString.h"

class KVRangeSpec;

// A spell-check processor that starts with the whole text as pending work and takes more when
// its engine (or an engine no checker works with) invalidates a range of its text, or when the
// spelling options change. Also carries the context-menu operations: learn or ignore a word,
// ignore a range, find the misspelling in a range. Created with the text and its engine and
// destroyed before them.
class KVAutoSpellChecker : public KVObserver, public KVSpellCheckProcessor {
public:
    // Attaches to the engine (marker 0), registers for its notifications, enables itself and
    // queues the whole text as normal work. The engine must not be null (KVException).
    KVAutoSpellChecker(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine);
    ~KVAutoSpellChecker() override;

    void Notify(const KVNotification& notification) override;

    // Learns the word; the engine then re-checks the document.
    void LearnWord(const KVString& word);
    // Learns the text of the range, then re-checks the visible text with priority.
    void LearnWordInRange(const KVRangeSpec& range);
    // Ignores the text of the range as a word, then re-checks the visible text with priority.
    void IgnoreWordInRange(const KVRangeSpec& range);
    // Ignores the words of the range, then re-checks the visible text with priority.
    void IgnoreRange(const KVRangeSpec& range);
    // IgnoreRange of the current selection.
    void IgnoreSelection();
    // The engine's answer: the first misspelling in the range, {-1, -1} when none.
    std::pair<int, int> FindMisspelling(const KVRangeSpec& range);
    // The engine's state query with argument 0.
    int GetEngineState();

private:
    void OnInvalidateRange(const KVNotification& notification);
    void RecheckVisibleText();
};
