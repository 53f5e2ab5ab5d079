/*
 * Stores the revision manager's sets and display settings and puts them back. Read replaces the
 * sets before it touches the settings, because the active set is filed by id and has to be found
 * in the new list. Damage in either part is added up in one KVXMLLeftOut, which is told once at
 * the end. The manager is also working state: ReadSettings asks it for switches just set to find
 * the defaults of later ones.
 */
#include "xml/Nodes/KVXMLRevisionsNode.h"

#include <string>

#include "script/Revisions/KVRevisionMgr.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLRevisionDefinitionCollectionNodeReader.h"
#include "xml/Readers/KVXMLLeftOut.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "Revisions";
constexpr const char* kItem = "Revision";

constexpr const char* kShowAll = "All";
constexpr const char* kShowLast = "Last";
constexpr const char* kShowActive = "Active";

// A value of the shown revisions that has no word of its own counts as all sets while either
// show-all switch is on.
const char* RevisionsShownWord(const KVRevisionMgr& manager) {
    switch (manager.GetRevisionsShown()) {
        case KVRevisionMgr::kShowAll:
            return kShowAll;
        case KVRevisionMgr::kShowLast:
            return kShowLast;
        case KVRevisionMgr::kShowActive:
            return kShowActive;
        default:
            // The conditional binds more loosely than ||, so either switch alone is enough for
            // kShowAll.
            return manager.GetShowAllSets() || manager.GetShowAllMarks() ? kShowAll : kShowActive;
    }
}

// The manager must already hold the two show-all switches of the file, as they decide when the
// word is missing or unknown: with ShowAllMarks on and no word, the result is kShowAll. The
// comparison is exact, so "last" counts as unknown.
int RevisionsShownOf(const std::string& word, const KVRevisionMgr& manager) {
    if (word == kShowActive) return KVRevisionMgr::kShowActive;
    if (word == kShowLast) return KVRevisionMgr::kShowLast;
    if (word == kShowAll) return KVRevisionMgr::kShowAll;
    return manager.GetShowAllSets() || manager.GetShowAllMarks() ? KVRevisionMgr::kShowAll
                                                                 : KVRevisionMgr::kShowActive;
}

void WriteRevision(KVXML& document, const KVRevisionObject& revision) {
    KVXMLNewNode node(document, kItem);
    node.SetIntAttribute("ID", revision.GetID());
    node.SetAttribute("Name", revision.GetName());
    node.SetAttribute("PageColor", KVXMLUtils::FromColor(revision.GetPageColor()));
    node.SetAttribute("Color", KVXMLUtils::FromColor(revision.GetColor()));
    node.SetAttribute("Style", KVXMLUtils::FromStyle(revision.GetStyle()));
    node.SetAttribute("Mark", revision.GetMark());
    node.SetAttribute("FullRevision", KVXMLUtils::FromBool(revision.GetFullRevision()));
}

}  // namespace

void KVXMLRevisionsNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    node.SetAttribute("RevisionMode", KVXMLUtils::FromBool(mManager.GetRevisionMode()));
    node.SetAttribute("ShowPageColor", KVXMLUtils::FromBool(mManager.GetShowPageColor()));
    // Filed as an id and not as an index, so that it still points to the same set when a reader
    // skips others. GetActiveIndex may add the fallback set to an empty list, so this has to come
    // before the loop below, which then writes that set too.
    node.SetIntAttribute("ActiveSet", mManager.GetRevisionID(mManager.GetActiveIndex()));
    node.SetAttribute("Location", KVXMLUtils::FromLength(mManager.GetMarkLocation()));
    node.SetAttribute("ShowAllSets", KVXMLUtils::FromBool(mManager.GetShowAllSets()));
    node.SetAttribute("ShowAllMarks", KVXMLUtils::FromBool(mManager.GetShowAllMarks()));
    node.SetAttribute("RevisionsShown", RevisionsShownWord(mManager));
    for (const KVRevisionObject& revision : mManager.GetRevisions()) WriteRevision(mDocument, revision);
}

void KVXMLRevisionsNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    KVXMLRevisionDefinitionCollectionNodeReader reader(mDocument);
    reader.Read(kItem);
    // Done even when the reader found no usable set, so the old sets do not survive next to the
    // new settings.
    mManager.SetRevisions(reader.GetRevisions());
    KVXMLLeftOut leftOut(kRevisionDataWords);
    leftOut.Count(reader.GetDroppedCount());
    ReadSettings(leftOut);
    leftOut.Tell();
}

// In this order: the shown revisions follow the show-all switches, the page colour the revision
// mode, and the active set is looked up among the sets just read.
void KVXMLRevisionsNode::ReadSettings(KVXMLLeftOut& leftOut) {
    // Reads at the cursor, which stays on the element as long as the node in Read is alive.
    const auto flag = [this](const char* attribute, bool missing) {
        return KVXMLUtils::ToBool(mDocument.GetAttribute(attribute), missing);
    };
    mManager.SetShowAllSets(flag("ShowAllSets", false));
    mManager.SetShowAllMarks(flag("ShowAllMarks", false));
    mManager.SetRevisionsShown(RevisionsShownOf(mDocument.GetAttribute("RevisionsShown"), mManager));
    mManager.SetRevisionMode(flag("RevisionMode", false));
    // Revision mode serves as the default: a file with the mode on and no "ShowPageColor" shows
    // page colours.
    mManager.SetShowPageColor(flag("ShowPageColor", mManager.GetRevisionMode()));
    // With sets 4, 7 and 9, an "ActiveSet" of 7 gives index 1. An id of 5 is not found, so the
    // first set becomes active and the value is counted as left out.
    const int active = mManager.FindRevisionIndex(mDocument.GetIntAttribute("ActiveSet"));
    mManager.SetActiveIndex(active < 0 ? 0 : active);
    // Not counted when the attribute is missing, or when there are no sets among which the id
    // could be found.
    if (active < 0 && mDocument.HasAttribute("ActiveSet") && !mManager.GetRevisions().empty())
        leftOut.Count();
    // A file without a usable set gets the fallback set, so that revision mode has a set to mark
    // typed text with.
    (void)mManager.GetActiveIndex();
    int points = KVRevisionMgr::kDefaultMarkLocation;
    if (!KVXMLUtils::ToLength(mDocument.GetAttribute("Location"), points) || points < 0) {
        if (mDocument.HasAttribute("Location")) leftOut.Count();
        // Set again because `points` may now hold the negative length just read. The default is
        // used for a missing attribute as well, but only one that was given is counted.
        points = KVRevisionMgr::kDefaultMarkLocation;
    }
    mManager.SetMarkLocation(points);
}
