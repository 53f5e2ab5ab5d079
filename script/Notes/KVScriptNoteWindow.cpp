#include "script/Notes/KVScriptNoteWindow.h"

#include <algorithm>
#include <utility>

#include "FolioText/Embedded/KVEmbeddedTextRef.h"
#include "FolioText/Text/KVFolioText.h"

KVScriptNoteWindow::KVScriptNoteWindow() : mText(std::make_shared<KVFolioText>()) {}

KVScriptNoteWindow::~KVScriptNoteWindow() = default;

KVGenericRect<int> KVScriptNoteWindow::ChooseFrame(const KVGenericRect<int>& stored,
                                                   const KVGenericRect<int>& anchor) const {
    if (stored.width < 1 || stored.height < 1 || OverlapsPalettes(stored))
        return {anchor.x + kDefaultOffset, anchor.y, kDefaultWidth, kDefaultHeight};
    return stored;
}

bool KVScriptNoteWindow::OverlapsPalettes(const KVGenericRect<int>& rect) const {
    return std::any_of(mPalettes.begin(), mPalettes.end(),
                       [&rect](const KVGenericRect<int>& palette) { return palette.Intersects(rect); });
}

void KVScriptNoteWindow::Open(std::shared_ptr<KVEmbeddedTextRef> object, const KVGenericRect<int>& anchor,
                              StoreFunction store) {
    mObject = std::move(object);
    mStore = std::move(store);
    if (!mObject) return;
    SetFrame(ChooseFrame(mObject->GetBounds(), anchor));
    mText->CopyFrom(*mObject->GetText());
}

void KVScriptNoteWindow::CommitEdits() {
    if (!mObject) return;
    mObject->CopyTextFrom(*mText);
    mObject->SetBounds(GetFrame());
    if (mStore) mStore(*mObject);
}

KVScriptNoteWindowHolder::~KVScriptNoteWindowHolder() {
    Close();
}

void KVScriptNoteWindowHolder::Hold(std::unique_ptr<KVScriptNoteWindow> window) {
    Close();
    mWindow = std::move(window);
}

void KVScriptNoteWindowHolder::Commit() {
    if (mWindow) mWindow->CommitEdits();
}

void KVScriptNoteWindowHolder::Close() {
    if (mClosing || !mWindow) return;
    struct Closing {
        bool& flag;
        explicit Closing(bool& closing) : flag(closing) { flag = true; }
        ~Closing() { flag = false; }
    } closing(mClosing);
    std::unique_ptr<KVScriptNoteWindow> window = std::move(mWindow);
    window->CommitEdits();
    // A window that deletes itself is let go of; the holder deletes any other.
    if (window->Close()) (void)window.release();
}
