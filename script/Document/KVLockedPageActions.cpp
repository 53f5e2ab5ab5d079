/*
 * Passes each change of the locked pages to the manager that belongs to the given text, turning
 * plain offsets into position specs on the way. The object holds no page state of its own; what is
 * shared is the pair of chooser slots, which are static and so serve every text. Two of the
 * actions take a chooser from its slot at the time of the call.
 */
#include "script/Document/KVLockedPageActions.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Text/KVPositionSpec.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Text/KVSPTextData.h"

namespace {

// Seams the program's start-up fills (KVSeams).
constexpr char kPageChooserSeam[] = "script.KVLockedPageActions.PageChooser";
using ChooserSlot = KVSeamSlot<KVLockedPageMgr::PageChooser, kPageChooserSeam>;
// A slot of its own, though the type is the same: the seam name tells the two apart, so installing
// one chooser leaves the other as it is.
constexpr char kRelockChooserSeam[] = "script.KVLockedPageActions.RelockChooser";
using RelockChooserSlot = KVSeamSlot<KVLockedPageMgr::PageChooser, kRelockChooserSeam>;

}  // namespace

void KVLockedPageActions::SetPageChooser(KVLockedPageMgr::PageChooser chooser) {
    ChooserSlot::Get() = std::move(chooser);
}

// Tells whether AdjustCurrentPage can do anything, since an empty chooser makes it return without
// a change.
bool KVLockedPageActions::HasPageChooser() {
    return static_cast<bool>(ChooserSlot::Get());
}

void KVLockedPageActions::SetRelockChooser(KVLockedPageMgr::PageChooser chooser) {
    RelockChooserSlot::Get() = std::move(chooser);
}

bool KVLockedPageActions::HasRelockChooser() {
    return static_cast<bool>(RelockChooserSlot::Get());
}

std::unique_ptr<KVLockedPageActions> KVLockedPageActions::Create() {
    return std::make_unique<KVLockedPageActions>();
}

// Looked up from the text on every call, so one instance can serve several texts without keeping a
// reference to any manager.
KVLockedPageMgr& KVLockedPageActions::ManagerOf(KVSPText& text) {
    return KVSPTextData::Of(text).GetLockedPageMgr();
}

void KVLockedPageActions::LockPages(KVSPText& text) {
    ManagerOf(text).LockPages();
}

void KVLockedPageActions::Unlock(KVSPText& text, bool all) {
    ManagerOf(text).Unlock(all);
}

void KVLockedPageActions::RelockFrom(KVSPText& text, int offset) {
    // A copy: the chooser runs the event loop, in which another chooser may be installed.
    const KVLockedPageMgr::PageChooser chooser = RelockChooserSlot::Get();
    // An empty chooser is passed on as it is, because relocking can go ahead without asking.
    // AdjustCurrentPage differs: it has no page to work on until one is chosen.
    ManagerOf(text).RelockFrom(KVPositionSpec(offset), chooser);
}

void KVLockedPageActions::AddLockedPage(KVSPText& text, int offset) {
    ManagerOf(text).AddLockedPage(KVPositionSpec(offset));
}

void KVLockedPageActions::RemoveLockedPage(KVSPText& text, int offset) {
    ManagerOf(text).RemoveLockedPage(KVPositionSpec(offset));
}

void KVLockedPageActions::SetRunLabel(KVSPText& text, int offset, const std::string& label) {
    ManagerOf(text).SetRunLabel(KVPositionSpec(offset), label);
}

void KVLockedPageActions::AdjustCurrentPage(KVSPText& text, int offset) {
    // A copy: the chooser runs the event loop, in which another chooser may be installed.
    const KVLockedPageMgr::PageChooser chooser = ChooserSlot::Get();
    // The test and the call use the same local copy, so a change of the slot while the dialog is
    // up cannot empty the chooser in use.
    if (chooser) ManagerOf(text).AdjustCurrentPage(KVPositionSpec(offset), chooser);
}
