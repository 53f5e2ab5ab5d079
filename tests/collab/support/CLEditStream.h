#pragma once
// CLEditStream: seeded edits of a shared script by any of its participants, as the convergence net
// and the fault runs draw them.

#include <random>
#include <string>

#include "tests/collab/support/CLSharedScripts.h"

namespace collabtest {

// One participant's edits, drawn from the seed: selection moves, typing (words, letters, Return
// and Tab keys), deletions across paragraphs, replacements, element and font changes.
class EditStream {
public:
    // `kinds`: the digits of the cases Next draws from.
    EditStream(unsigned seed, std::string kinds) : mRandom(seed), mKinds(std::move(kinds)) {}

    // Makes one edit on the participant's copy; answers what it did.
    std::string Next(CLParticipant& participant);
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

    // With tagging on, every typed word is one never typed before ("w<n>q "), so that a run can
    // tell where each went; LastTyped is the word the last edit typed ("" when it typed none).
    void SetTagged(bool tagged) { mTagged = tagged; }
    const std::string& LastTyped() const { return mLastTyped; }

private:
    std::mt19937 mRandom;
    std::string mKinds;
    bool mTagged = false;
    int mTyped = 0;
    std::string mLastTyped;
};

}  // namespace collabtest
