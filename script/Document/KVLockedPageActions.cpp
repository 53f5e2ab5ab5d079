#include "script/Document/KVLockedPageActions.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Text/KVPositionSpec.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Text/KVSPTextData.h"

namespace {

KVLockedPageMgr::PageChooser& Chooser() {
    static KVLockedPageMgr::PageChooser chooser;
    return chooser;
}

KVLockedPageMgr::PageChooser& RelockChooser() {
    static KVLockedPageMgr::PageChooser chooser;
    return chooser;
}

const KVSeamDeclaration kPageChooserSeam("script.KVLockedPageActions.PageChooser",
                                         [] { return KVLockedPageActions::HasPageChooser(); });
const KVSeamDeclaration kRelockChooserSeam("script.KVLockedPageActions.RelockChooser",
                                           [] { return KVLockedPageActions::HasRelockChooser(); });

}  // namespace

void KVLockedPageActions::SetPageChooser(KVLockedPageMgr::PageChooser chooser) {
    Chooser() = std::move(chooser);
}

bool KVLockedPageActions::HasPageChooser() {
    return static_cast<bool>(Chooser());
}

void KVLockedPageActions::SetRelockChooser(KVLockedPageMgr::PageChooser chooser) {
    RelockChooser() = std::move(chooser);
}

bool KVLockedPageActions::HasRelockChooser() {
    return static_cast<bool>(RelockChooser());
}

std::unique_ptr<KVLockedPageActions> KVLockedPageActions::Create() {
    return std::make_unique<KVLockedPageActions>();
}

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
    const KVLockedPageMgr::PageChooser chooser = RelockChooser();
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
    const KVLockedPageMgr::PageChooser chooser = Chooser();
    if (chooser) ManagerOf(text).AdjustCurrentPage(KVPositionSpec(offset), chooser);
}
