#pragma once
// KVRevisionFinder: finds the text marked with a revision set.

#include <climits>
#include <cstdint>

#include "Common/Text/KVGenericRange.h"
#include "script/Commands/KVFinder.h"

class KVFolioText;
class KVRangeSpec;

// Revised text is text whose characters carry a revision mark (their custom style, the set's id;
// 0 is no mark). One stretch of revised text is a run of consecutive characters carrying the same
// mark. Stepping goes from the display's selection to the next stretch that starts at or after
// the selection's end, or to the last one that ends at or before its start; the stretch found is
// selected and scrolled into view. There is no wrapping: without one the user hears the beep and
// the selection stays.
class KVRevisionFinder : public KVFinder {
public:
    // The answer when no marked character is found.
    static constexpr int kNotFound = INT_MAX;

    // The first offset in the range whose character carries the mark; kNotFound when none does
    // (also for an empty or unresolved range).
    static int FindNextMark(KVFolioText& text, const KVRangeSpec& range, std::int32_t mark);
    // The stretch of revised text a step from the selection reaches; unresolved when none.
    static KVGenericRange<int> FindRevisedText(KVFolioText& text, const KVGenericRange<int>& selection,
                                               Step step);
    // The same among the stretches of one revision set's mark only.
    static KVGenericRange<int> FindRevisedText(KVFolioText& text, const KVGenericRange<int>& selection,
                                               Step step, std::int32_t mark);

    // Revision sets are not gone to by name here: nothing happens.
    void GoTo(const std::string& text, KVTextDisplay* display) override;
    void FindNext(Step step, KVTextDisplay* display) override;
    // The step through the text of the revision set with the name (the active set's when the name
    // is empty or names no set) of a screenplay text; any revised text of another text.
    void FindNext(Step step, KVTextDisplay* display, const std::string& setName) override;

private:
    // Steps through the stretches of the mark (any mark when 0).
    static void StepThrough(Step step, KVTextDisplay* display, std::int32_t mark);
};
