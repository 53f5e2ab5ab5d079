/*
 * Ties a panel to a controller widget that the window may delete first. The guarded mController
 * lets the pane, text and focus queries answer null or false from then on. Registration looks up
 * the current text and pane as senders, so it has to run again when either is replaced.
 */
#include "app/platform/SplitView/KMTextView.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"

KMTextView::KMTextView(KMFolioTextViewController* controller, KMDocument* document)
    : KMView(controller, &controller->GetTextView()), mController(controller), mDocument(document) {
    // A derived override cannot run from this constructor, so a derived view registers its own
    // names itself.
    KMTextView::RegisterNotifications();
}

KMTextView::~KMTextView() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

KMFolioTextViewController& KMTextView::GetController() const {
    return *mController;
}

// Needs a live controller; GetTextPane, GetText and IsActive test mController before they call
// this.
KMFolioTextView& KMTextView::GetTextView() const {
    return mController->GetTextView();
}

KMFolioTextPP* KMTextView::GetTextPane() const {
    return mController ? GetTextView().GetDisplayPane() : nullptr;
}

KVMultiPageText* KMTextView::GetText() const {
    return mController ? dynamic_cast<KVMultiPageText*>(GetTextView().GetFolioText()) : nullptr;
}

KVDisplayPane* KMTextView::GetDisplayPane() const {
    return GetTextPane();
}

void KMTextView::Refresh() {
    if (KMFolioTextPP* pane = GetTextPane()) pane->Refresh();
}

bool KMTextView::IsActive() const {
    if (!mController) return false;
    const KMFolioTextView& view = GetTextView();
    return view.window()->focusWidget() == &view;
}

void KMTextView::ShowRuler(bool show) {
    if (mController) mController->ShowHideRuler(show);
}

void KMTextView::RegisterNotifications() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // Clearing first keeps a repeated call from registering twice.
    center.RemoveObserver(this);
    if (KVMultiPageText* text = GetText())
        center.AddObserver(this, KVTextDisplay::kScrollPositionChanged, text->GetSubjectSender());
    if (const KVDisplayPane* pane = GetDisplayPane())
        center.AddObserver(this, KMFolioTextView::kSwitchDocumentPane, pane->GetSubjectSender());
}

void KMTextView::Notify(const KVNotification& notification) {
    if (notification.GetName() == KMFolioTextView::kSwitchDocumentPane) Activate();
}

bool KMTextView::IsViewHidden() const {
    // The explicit show/hide attribute tells a widget hidden on purpose from one that merely has
    // not been shown yet, which isHidden also reports.
    for (const QWidget* widget = &GetTextView(); widget && !widget->isWindow();
         widget = widget->parentWidget())
        if (widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden()) return true;
    return false;
}
