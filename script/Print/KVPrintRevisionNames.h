#pragma once
// The revision sets the screenplay print options offer, and the one they select first.

#include <string>
#include <vector>

class KVRevisionMgr;

// Index of the script's last full revision set, or kNoFullRevision when it has none.
constexpr int kNoFullRevision = -1;

// The names of the sets from the last full revision on (every set when there is none), in order.
std::vector<std::string> PrintableRevisionNames(const KVRevisionMgr& revisions, int lastFullIndex);

// The name of the set to select first: of the last full revision set and the active set,
// whichever comes later in the order of the sets; empty when neither names a set.
std::string InitialRevisionName(const KVRevisionMgr& revisions, int lastFullIndex);
