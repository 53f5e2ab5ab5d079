#pragma once
// KVIgnoreUncapInParentheticals: the screenplay's policy on sentences that start with a small letter.

#include "Common/Spelling/KVIgnoreUncapPolicy.h"

class KVSPText;

// A parenthetical ("(beat)") starts with a small letter by convention: the offsets of Parenthetical
// paragraphs are excepted. The text is not owned and may be null (no exception then); it must
// outlive the policy's use.
class KVIgnoreUncapInParentheticals : public KVIgnoreUncapPolicy {
public:
    explicit KVIgnoreUncapInParentheticals(KVSPText* text) : mText(text) {}

    bool ShouldIgnore(int offset) const override;

private:
    KVSPText* mText;
};
