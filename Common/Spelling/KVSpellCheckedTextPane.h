#pragma once
// KVSpellCheckedTextPane: the part of a text pane that holds its automatic spell checker.

#include <memory>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"

class KVAutoSpellChecker;

// The window that sets up spelling gives the pane its checker; the pane asks it for re-checks,
// remembers the finding its spelling menu was built for (the error range) and forwards the
// menu's actions to the checker. Every forwarding operation does nothing without a checker.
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

    // The finding the spelling menu was last built for; {0, 0} before.
    const KVGenericRange<int>& GetErrorRange() const { return mErrorRange; }
    void SetErrorRange(const KVGenericRange<int>& range) { mErrorRange = range; }
    // The range's words count as right here (the ranges are kept with the text).
    void IgnoreRange(const KVGenericRange<int>& range);
    // The text of the range counts as right throughout the text.
    void IgnoreAllInRange(const KVGenericRange<int>& range);
    // The text of the range goes to the user's dictionary.
    void LearnRange(const KVGenericRange<int>& range);
    // Whether the checker works; false without one.
    bool IsAutoCheckEnabled() const;
    void SetCheckerEnabled(bool enabled);

private:
    KVGenericRange<int> mErrorRange{0, 0};
    std::shared_ptr<KVAutoSpellChecker> mChecker;
};
