#pragma once
// KVRevisionUtils: the revision sets that lie on a screenplay text and govern its pages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVRevisionMgr;
class KVSPText;

// The revision queries that the screenplay text's pages, colours and header fields share. A page
// is governed by the latest revision set (the highest index in the order of the sets) whose
// marks or deleted text lie on it; the revision subsystem adds the rules of locked pages and of
// full revisions.
namespace KVRevisionUtils {

// The highest index among the revision sets whose marks (the characters' custom style) or deleted
// text lie in the range (UTF-16 offsets, end excluded); -1 when none does.
int GetHighestRevisionIndex(KVSPText& text, KVGenericRange<int> range);
// The index of the revision set that governs the page (from 0): the latest set marked or deleted
// on it (with locked pages, also the set the page was locked under, and for a page inserted
// among locked pages the latest of its locked page), and at least the last full revision; -1
// when none does and for a page the text does not have (as laid out).
int GetPageRevisionIndex(KVSPText& text, int page);

// What the page rule reads of the sets: each one's id and whether it is a full revision, in
// order. An answer kept for one state of the sets is good while Matches says so.
class SetsState {
public:
    SetsState() = default;
    explicit SetsState(const KVRevisionMgr& revisions);
    bool Matches(const KVRevisionMgr& revisions) const;

private:
    std::vector<std::pair<std::int32_t, bool>> mSets;
    bool mKnown = false;
};

// A page drawn asks for its set three times (its paper, its headers, its revised runs): the
// answer for the last page asked is kept by the text's side data while the text (its engine
// change count, edit generation and length), the page's range, the sets and the deletion runs
// stay as they were. Nothing is kept for a script with locked pages, whose runs carry sets of
// their own.
struct PageAnswer {
    std::int64_t changes = -1;
    std::uint64_t generation = 0;
    int length = -1;
    std::size_t deletions = 0;
    SetsState sets;
    int page = -1;
    KVGenericRange<int> range{-1, -1};
    int index = -1;
};

// The index of the last set marked as a full revision of the script; -1 when there is none.
int GetLastFullRevisionIndex(const KVRevisionMgr& revisions);
// Whether text marked by a set from the last full revision on (or deleted under one) lies on the
// page; false for a page the text does not have.
bool PageHoldsCurrentRevisions(KVSPText& text, int page);
// The index of the set named `name` (exactly); when none has that name, the active set's; -1
// when there is no such set either.
int FindRevisionIndexByName(const KVRevisionMgr& revisions, const std::string& name);

}  // namespace KVRevisionUtils
