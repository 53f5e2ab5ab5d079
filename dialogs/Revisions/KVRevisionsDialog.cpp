/*
 * Edits a script's revision sets on a private copy of its revision manager, so that nothing
 * reaches the text before AcceptChanges. Moving between sets, adding and deleting all change
 * mCopy, while IsSetInUse looks at the text itself, where the marks are. Sets are told apart by id
 * across the two managers, because indexes in the copy shift when a set is deleted. Ids of deleted
 * sets are kept in mDeletedIDs until the accept, which uses them to remove the matching deletion
 * runs.
 */
#include "dialogs/Revisions/KVRevisionsDialog.h"

#include <algorithm>
#include <array>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// The base name of new sets when the string list has no text for it.
constexpr const char* kFallbackNewName = "New Revision";

// The names of the page-colour entries, white first.
constexpr std::array<const char*, KVRevisionsDialog::kPageColorCount> kPageColorNames = {
    "None", "Blue", "Pink", "Yellow", "Green", "Goldenrod", "Buff", "Salmon", "Cherry", "Tan"};

// Every field of one revision manager written into another (the manager copies nothing itself).
void CopyRevisionMgr(const KVRevisionMgr& from, KVRevisionMgr& to) {
    // Used in both directions, at opening and on accept: a setting left out here would be neither
    // loaded nor saved.
    to.SetRevisionMode(from.GetRevisionMode());
    to.SetShowPageColor(from.GetShowPageColor());
    to.SetActiveIndex(from.GetActiveIndex());
    to.SetRevisions(from.GetRevisions());
    to.SetShowAllSets(from.GetShowAllSets());
    to.SetShowAllMarks(from.GetShowAllMarks());
    to.SetRevisionsShown(from.GetRevisionsShown());
    to.SetMarkLocation(from.GetMarkLocation());
}

}  // namespace

const char* const KVRevisionsDialog::kActiveSetMessage =
    "The active revision set cannot be deleted. Make another set active first.";
const char* const KVRevisionsDialog::kSetInUseMessage =
    "Text in the script is marked with this revision set. Deleting the set removes its marks.";
const char* const KVRevisionsDialog::kDeleteButton = "Delete";
const char* const KVRevisionsDialog::kDontDeleteButton = "Don't Delete";

KVRevisionsDialog::KVRevisionsDialog(KVSPText& text) : mText(text) {
    CopyRevisionMgr(text.GetTextData().GetRevisionMgr(), mCopy);
    KVUsageAnalytics::TrackEvent("Revisions", std::string(), std::string());
}

std::string KVRevisionsDialog::GetActiveRevisionName() const {
    const KVRevisionObject* active = mCopy.GetActiveRevision();
    return active ? active->GetName() : std::string();
}

bool KVRevisionsDialog::GotoNextRevision() {
    const int active = mCopy.GetActiveIndex();
    // The last set is the end, with no wrap to the first: of 3 sets, index 2 stays where it is.
    if (active + 1 >= GetRevisionCount()) return false;
    mCopy.SetActiveIndex(active + 1);
    return true;
}

bool KVRevisionsDialog::GotoPreviousRevision() {
    const int active = mCopy.GetActiveIndex();
    if (active <= 0) return false;
    mCopy.SetActiveIndex(active - 1);
    return true;
}

std::string KVRevisionsDialog::GetNewRevisionName() const {
    std::string base = KVStrings::Korvel::kNewRevisionName.GetString();
    if (base.empty()) base = kFallbackNewName;
    const auto taken = [this](const std::string& name) {
        const KVRevisionMgr::Revisions& sets = mCopy.GetRevisions();
        return std::any_of(sets.begin(), sets.end(),
                           [&name](const KVRevisionObject& set) { return set.GetName() == name; });
    };
    std::string name = base;
    // The first name has no number: with "New Revision" taken the next tries are "New Revision1"
    // and "New Revision2".
    for (int counter = 1; taken(name); ++counter) name = base + std::to_string(counter);
    return name;
}

std::int32_t KVRevisionsDialog::GetNewRevisionID() const {
    for (std::int32_t id = kFirstNewID; id <= kLastNewID; ++id) {
        // An id deleted in this dialog is not given out again. The text still holds that set's
        // marks and deletion runs until the accept, and a new set with the same id would take them
        // over.
        if (std::find(mDeletedIDs.begin(), mDeletedIDs.end(), id) != mDeletedIDs.end()) continue;
        if (mCopy.FindRevisionIndex(id) == -1) return id;
    }
    return -1;
}

std::int32_t KVRevisionsDialog::AddRevision() {
    // A set without an id could never mark text: none is added once the ids run out.
    const std::int32_t id = GetNewRevisionID();
    if (id == -1) return -1;
    KVRevisionObject set;
    set.SetName(GetNewRevisionName());
    set.SetID(id);
    // The list is changed as a copy and handed back through SetRevisions. The new set goes at the
    // end, so the active index still points to the same set.
    KVRevisionMgr::Revisions sets = mCopy.GetRevisions();
    sets.push_back(set);
    mCopy.SetRevisions(sets);
    return id;
}

bool KVRevisionsDialog::IsSetInUse(std::int32_t id) const {
    // Looked up in the text's own manager, not in mCopy, whose indexes may have shifted after a
    // delete here. A set added in this dialog is not found there and gives -1.
    const int index = mText.GetTextData().GetRevisionMgr().FindRevisionIndex(id);
    if (index != -1 && mText.HasRevisionMarkOfIndex(index)) return true;
    const KVDeletionMgr* deletions = mText.GetDeletionMgr();
    // For a text of 100 characters the range is 0 to 101, which takes in position 100, just after
    // the last character.
    return deletions && deletions->FindRun(id, {0, mText.GetTextLength() + 1});
}

KVRevisionsDialog::DeleteOutcome KVRevisionsDialog::DeleteRevision(int index) {
    const KVRevisionMgr::Revisions& sets = mCopy.GetRevisions();
    // The index must be that of an existing set: at() throws std::out_of_range otherwise, for a
    // negative one too, since the cast makes it huge.
    const KVRevisionObject& set = sets.at(static_cast<std::size_t>(index));
    const int active = mCopy.GetActiveIndex();
    if (index == active) {
        KVDialogUtils::Alert(kActiveSetMessage);
        return DeleteOutcome::kRefusedActive;
    }
    const std::int32_t id = set.GetID();
    if (IsSetInUse(id)) {
        const int answer =
            KVDialogUtils::Alert(kSetInUseMessage, std::string(), KVDialogUtils::kAlertKindWarning,
                                 KVDialogType::GetConstant(1), nullptr, kDeleteButton, kDontDeleteButton);
        // An answer of 0 stands for Delete; with any other the set is kept.
        if (answer != 0) return DeleteOutcome::kDeclined;
    }
    mDeletedIDs.push_back(id);
    KVRevisionMgr::Revisions remaining = sets;
    remaining.erase(remaining.begin() + index);
    mCopy.SetRevisions(remaining);
    // Keeps the same set active: with set 3 active, deleting set 1 moves it down to 2. Deleting a
    // set after the active one needs no change.
    if (index < active) mCopy.SetActiveIndex(active - 1);
    return DeleteOutcome::kDeleted;
}

void KVRevisionsDialog::AcceptChanges() {
    // The text gets its new sets before the mark clean-up at the end, which is passed nothing and
    // so has to go by what the text holds.
    CopyRevisionMgr(mCopy, mText.GetTextData().GetRevisionMgr());
    // The text deleted under a set that is gone has no set to be marked with any more.
    if (KVDeletionMgr* deletions = mText.GetDeletionMgr()) {
        // The runs were left in place until now, so that dropping the dialog after a delete loses
        // nothing.
        for (const std::int32_t id : mDeletedIDs)
            if (mCopy.FindRevisionIndex(id) == -1)
                deletions->RemoveRunsInRange(id, {0, mText.GetTextLength() + 1});
    }
    mText.ClearOrphanRevisionMarks();
}

KVColor KVRevisionsDialog::GetPageColorForIndex(int index) {
    const auto& colors = KVRevisionObject::GetStandardPageColors();
    // Index 0 is white whatever the table's first entry holds, and so is an index outside the
    // table.
    if (index < 1 || index >= static_cast<int>(colors.size())) return KVColor::White;
    return colors[static_cast<std::size_t>(index)].color;
}

int KVRevisionsDialog::GetPageColorIndex(const KVColor& color) {
    const auto& colors = KVRevisionObject::GetStandardPageColors();
    // Starts at 1 because entry 0 stands for no colour: white, matched by no later entry, and an
    // unknown colour both come back as 0.
    for (std::size_t i = 1; i < colors.size(); ++i)
        if (colors[i].color == color) return static_cast<int>(i);
    return 0;
}

std::string KVRevisionsDialog::GetPageColorName(int index) {
    // An index out of range is named like entry 0, "None", which agrees with the white that
    // GetPageColorForIndex gives for -1.
    if (index < 0 || index >= kPageColorCount) return kPageColorNames[0];
    return kPageColorNames[static_cast<std::size_t>(index)];
}
