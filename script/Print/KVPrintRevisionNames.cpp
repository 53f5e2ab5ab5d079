/*
 * Picks revision names for printing, either the list from a given index onwards or the single
 * later one of two revisions.
 */
#include "script/Print/KVPrintRevisionNames.h"

#include <algorithm>

#include "script/Revisions/KVRevisionMgr.h"

std::vector<std::string> PrintableRevisionNames(const KVRevisionMgr& revisions, int lastFullIndex) {
    const KVRevisionMgr::Revisions& sets = revisions.GetRevisions();
    // Clamping accepts any index: with three sets, -1 lists all three names and 5 becomes 3, which
    // lists none.
    const auto first = static_cast<std::size_t>(std::clamp(lastFullIndex, 0, static_cast<int>(sets.size())));
    std::vector<std::string> names;
    for (std::size_t i = first; i < sets.size(); ++i) names.push_back(sets[i].GetName());
    return names;
}

std::string InitialRevisionName(const KVRevisionMgr& revisions, int lastFullIndex) {
    const KVRevisionObject* active = revisions.GetActiveRevision();
    // Without an active revision, kNoID takes the place of its ID in the comparison.
    const std::int32_t laterID = revisions.GetLaterRevisionID(
        revisions.GetRevisionID(lastFullIndex), active ? active->GetID() : KVRevisionObject::kNoID);
    const KVRevisionObject* later = revisions.GetRevisionAt(revisions.FindRevisionIndex(laterID));
    return later ? later->GetName() : std::string();
}
