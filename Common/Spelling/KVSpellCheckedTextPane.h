#pragma once
// KVSpellCheckedTextPane: the part of a text pane that holds its automatic spell checker.

#include <memory>

#include "Common/Text/KVGenericRange.h"

class KVAutoSpellChecker;

// The window that sets up spelling gives the pane its checker; the pane asks it for re-checks.
class KVSpellCheckedTextPane {
public:
    KVSpellCheckedTextPane() = default;
    KVSpellCheckedTextPane(const KVSpellCheckedTextPane&) = delete;
    KVSpellCheckedTextPane& operator=(const KVSpellCheckedTextPane&) = delete;
    virtual ~KVSpellCheckedTextPane();

    void SetAutoSpellChecker(std::shared_ptr<KVAutoSpellChecker> checker);
    void RemoveAutoSpellChecker();
    const std::shared_ptr<KVAutoSpellChecker>& GetAutoSpellChecker() const { return mChecker; }

    // Queues the range as normal work for the checker; nothing without one.
    void RecheckRange(const KVGenericRange<int>& range);
    // The pane took the focus: the text is checked in idle time as it was edited, so only text
    // that went unchecked (while the dictionaries were not ready) is queued again, once.
    void FocusGained();

private:
    std::shared_ptr<KVAutoSpellChecker> mChecker;
};
