/*
 * Works on a list of bookmarks that the constructor takes from the display's text once; names are
 * read, changed and removed there by index, and the text sees the edits only when Apply runs.
 * GotoBookmark alone acts on the display straight away. The factory at the end is how a caller
 * gets a dialog without knowing which form of it is installed.
 */
#include "dialogs/Bookmarks/KVEditBookmarksDialog.h"

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

KVEditBookmarksDialog::KVEditBookmarksDialog(KVTextDisplay* display) : mDisplay(display) {
    mFinder.FindAll(KVSceneNumberMgr::kBookmarkKind, display);
}

int KVEditBookmarksDialog::GetCount() const {
    return static_cast<int>(mFinder.GetItems().size());
}

std::string KVEditBookmarksDialog::GetBookmarkName(int index) const {
    const KVParDataObject* item = mFinder.GetItem(index);
    return item ? item->GetName() : std::string();
}

void KVEditBookmarksDialog::RenameBookmark(int index, const std::string& name) {
    // The lookup doubles as the bounds check: without it a negative index would turn into a huge
    // one in the cast below.
    if (!mFinder.GetItem(index)) return;
    mFinder.GetItems()[static_cast<std::size_t>(index)].SetName(name);
}

void KVEditBookmarksDialog::DeleteBookmark(int index) {
    mFinder.EraseItem(index);
}

void KVEditBookmarksDialog::GotoBookmark(int index) {
    const KVParDataObject* item = mFinder.GetItem(index);
    if (item && mDisplay) mFinder.SelectItem(*item, *mDisplay);
}

void KVEditBookmarksDialog::Apply() {
    // With no display, or a text that is not a screenplay, nothing is written and nothing
    // announced.
    auto* text = mDisplay ? dynamic_cast<KVSPText*>(mDisplay->GetTextInterface()) : nullptr;
    if (!text) return;
    mFinder.ApplyItems(text);
    KVScript* script = text->GetScript();
    if (!script) return;
    // A script without a document still gets its notification; only the modified mark is skipped.
    if (KVDocument* document = script->GetOwner()) document->SetModified(true);
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kScriptChanged, script);
}

std::unique_ptr<KVEditBookmarksDialogFactory> KVEditBookmarksDialogFactory::Create() {
    return std::make_unique<KVEditBookmarksDialogFactory>();
}

std::unique_ptr<KVEditBookmarksDialog> KVEditBookmarksDialogFactory::CreateDialog(KVTextDisplay* display) {
    return std::make_unique<KVEditBookmarksDialog>(display);
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kEditBookmarksDialogFactorySeam("dialogs.KVEditBookmarksDialogFactory",
                                                        &KVEditBookmarksDialogFactory::IsFilled);

}  // namespace
