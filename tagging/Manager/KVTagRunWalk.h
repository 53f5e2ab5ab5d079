#pragma once
// KVTagRunWalk: the tagged runs of a range, embedded texts (dual-dialogue columns) included.

#include <cstdint>
#include <functional>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;

namespace KVTagRunWalk {

// Calls `visit` with the number (1 to 65535) and the stretch of every tagged run of the range in
// text order; a run of an embedded text is given the embedded object's offset as its start. The
// text's own runs are read in place, without copying the run list, so a walk over a whole script
// costs little more than its runs.
using Visit = std::function<void(std::uint16_t number, const KVGenericRange<int>& range)>;
void ForEachTaggedRun(KVFolioText& text, const KVGenericRange<int>& range, const Visit& visit);

// The same walk, each run given also the text it lies in (the walked text or an embedded column)
// and its range there, which tell runs that touch within one text from runs of different texts.
struct Place {
    const KVFolioText* text;
    KVGenericRange<int> range;
};
using VisitPlaced =
    std::function<void(std::uint16_t number, const KVGenericRange<int>& range, const Place& place)>;
void ForEachTaggedRun(KVFolioText& text, const KVGenericRange<int>& range, const VisitPlaced& visit);

// Calls `visit` with every number the runs of the whole text carry (once or more each), embedded
// texts included, as ForEachTaggedRun over the text finds them: the text's own run list is read
// in place, and only the runs of embedded objects are walked.
void ForEachNumberInUse(KVFolioText& text, const std::function<void(std::uint16_t number)>& visit);
// Marks in `used` (element n for number n; at least 65536 elements) every number in use.
void MarkNumbersInUse(KVFolioText& text, std::vector<bool>& used);
// The numbers in use, each once, in increasing order.
std::vector<std::uint16_t> ListNumbersInUse(KVFolioText& text);

}  // namespace KVTagRunWalk
