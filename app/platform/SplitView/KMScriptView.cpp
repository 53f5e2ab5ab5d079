/*
 * Joins a screenplay's text to a text panel and gives it spelling. The constructor makes the
 * spelling manager and the background checker; AttachSpelling, called afterwards, shares the
 * manager with the document and watches for the end of its opening to learn its words. Notify
 * sorts what arrives into new words, undo and the text view's own events. The display mode is not
 * stored here but read from the text.
 */
#include "app/platform/SplitView/KMScriptView.h"

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Spelling/KVSPAutoSpellChecker.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMScriptViewController.h"
#include "script/Aids/KVIgnoreUncapInParentheticals.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using KVNotificationNames::kUndoOccurred;

}  // namespace

KMScriptView::KMScriptView(const std::shared_ptr<KVSPText>& text, KMDocument* document)
    : KMTextView(new KMScriptViewController(text), document) {
    // Named with its class because a virtual call from a constructor goes no further than this
    // class anyway.
    KMScriptView::RegisterNotifications();
    InitializeSpelling(text);
}

KMScriptView::~KMScriptView() {
    if (KMFolioTextPP* pane = GetTextPane()) pane->RemoveAutoSpellChecker();
}

void KMScriptView::InitializeSpelling(const std::shared_ptr<KVSPText>& text) {
    KMFolioTextPP* pane = GetTextPane();
    // Without a text or a pane no manager is made, and AttachSpelling then does nothing.
    if (!text || !pane) return;
    mSpellMgr = std::make_shared<KVFolioTextSpellMgr>(
        text, std::make_unique<KVIgnoreUncapInParentheticals>(text.get()));
    auto checker = std::make_shared<KVSPAutoSpellChecker>(*text, mSpellMgr);
    // A collaboration session's delegate pauses the background check while the script is shared.
    checker->SetPermission([weak = std::weak_ptr<KVSPText>(text)] {
        // The text is looked up at each question. A strong pointer in this closure would let the
        // pane's checker keep the text alive after its document let go of it.
        const std::shared_ptr<KVSPText> script = weak.lock();
        KVSPTextCommandDelegate* delegate = script ? script->GetCommandDelegate() : nullptr;
        // With no delegate, or once the text is gone, the check is allowed.
        return !delegate || delegate->AllowsAutoSpellCheck();
    });
    pane->SetAutoSpellChecker(std::move(checker));
}

void KMScriptView::AttachSpelling(KVFolioDocument& document) {
    if (!mSpellMgr) return;
    document.SetSpellMgr(mSpellMgr);
    // Covers a document that is already read; the observer below covers one still being opened.
    mSpellMgr->SetDocumentWords(document.GetIgnoredWords());
    // A panel made before its document is read learns the words the file brings once the read is
    // over, whichever panel the document's own manager is by then.
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // A repeated attach drops the earlier registration first, so the view does not learn the words
    // twice or go on listening to a former document.
    if (mWordsSender) center.RemoveObserverForSender(this, KVScript::kDocumentFinishedOpening, mWordsSender);
    // Converted to the KVDocument base before it becomes an untyped pointer, since a base can lie
    // at another address than the whole object. LearnDocumentWords casts back to exactly this
    // type.
    mWordsSender = static_cast<const KVDocument*>(&document);
    center.AddObserver(this, KVScript::kDocumentFinishedOpening, mWordsSender);
}

// The untyped sender has to become a KVDocument first, because dynamic_cast cannot start from a
// void pointer. A document of another class gives null and teaches nothing.
void KMScriptView::LearnDocumentWords(const KVNotification& notification) {
    // The sender is the document that attached the view, posting: it is alive.
    const auto* document =
        dynamic_cast<const KVFolioDocument*>(static_cast<const KVDocument*>(notification.GetSender()));
    if (mSpellMgr && document) mSpellMgr->SetDocumentWords(document->GetIgnoredWords());
}

int KMScriptView::GetType() const {
    return KVSplitViewState::kScriptPanel;
}

KMScriptViewController& KMScriptView::GetScriptController() const {
    // The unchecked cast relies on the constructor, which gives the base a KMScriptViewController.
    return static_cast<KMScriptViewController&>(GetController());
}

KVSPText* KMScriptView::GetSPText() const {
    // Null when there is no text or it is not a screenplay's, so callers test the result.
    return dynamic_cast<KVSPText*>(GetText());
}

std::int32_t KMScriptView::GetDisplayMode() const {
    const KVSPText* text = GetSPText();
    // A panel whose text is gone reports the page view.
    if (!text || text->IsPageView()) return KVSplitViewState::kPageViewMode;
    return text->IsSpeedView() ? KVSplitViewState::kSpeedViewMode : KVSplitViewState::kNormalViewMode;
}

void KMScriptView::SetDisplayMode(std::int32_t mode) {
    KVSPText* text = GetSPText();
    // The mode belongs to the text that both panels show, so the second panel asking for the mode
    // the first has just set changes nothing.
    if (!text || mode == GetDisplayMode()) return;
    // A mode that is neither speed nor normal view ends as the page view.
    if (mode == KVSplitViewState::kSpeedViewMode)
        text->SetSpeedView();
    else if (mode == KVSplitViewState::kNormalViewMode)
        text->SetNormalView();
    else
        text->SetPageView();
}

int KMScriptView::CopyFrom(KVView& other) {
    const int kind = other.GetType();
    auto* script = dynamic_cast<KMScriptView*>(&other);
    // The kind is answered even when nothing can be copied, so the result does not tell whether
    // the scroll position was taken over.
    if (kind != KVSplitViewState::kScriptPanel || !script) return kind;
    KMFolioTextPP* from = script->GetTextPane();
    KMFolioTextPP* to = GetTextPane();
    if (from && to) to->SetScrollPosition(from->GetScrollPosition());
    return kind;
}

void KMScriptView::RegisterNotifications() {
    KMTextView::RegisterNotifications();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // Limited to this panel's own pane as sender, so the other panel's selection changes do not
    // arrive through this registration.
    if (const KVDisplayPane* pane = GetDisplayPane())
        center.AddObserver(this, KVTextDisplay::kSelectionChanged, pane->GetSubjectSender());
    if (KVSPText* text = GetSPText()) center.AddObserver(this, kUndoOccurred, text->GetSubjectSender());
    // Still null when the constructor registers; AttachSpelling adds the observer itself, and a
    // later registration finds the sender here.
    if (mWordsSender) center.AddObserver(this, KVScript::kDocumentFinishedOpening, mWordsSender);
}

void KMScriptView::Notify(const KVNotification& notification) {
    // A hidden panel's words are kept up to date all the same: it checks its text when shown.
    if (notification.GetName() == KVScript::kDocumentFinishedOpening) {
        LearnDocumentWords(notification);
        return;
    }
    if (IsViewHidden()) return;
    if (notification.GetName() == kUndoOccurred) {
        // The active panel ignores the event, and the return keeps an undo from reaching the text
        // view's handling in either case.
        if (!IsActive()) RefreshAfterUndo();
        return;
    }
    KMTextView::Notify(notification);
}

void KMScriptView::RefreshAfterUndo() {
    if (KMFolioTextPP* pane = GetTextPane()) pane->UpdateDisplay();
}
