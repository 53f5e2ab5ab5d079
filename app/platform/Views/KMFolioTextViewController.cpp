/*
 * Keeps a text view, its ruler, its scroll bars and the window's status-bar controls in step with
 * a text that the controller reaches through the view and does not own. Changes come in as signals
 * and resize events from the view and its frame, as notifications, and as the user's clicks and
 * choices in the status bar. They are answered by setting the bars, refilling the placards, or
 * both. The status-bar controls can have another owner, so a control is rewired when TakeOver
 * reports a change of owner and otherwise just given its new value. The text may go while the
 * controller lives, so methods fetch it afresh and test it for null.
 */
#include "app/platform/Views/KMFolioTextViewController.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdlib>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Display/KVScalingMenuCommand.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Views/KMFolioScrollFrame.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMPlacardHost.h"
#include "app/platform/Views/KMRulerView.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// The dynamic property naming the provider a status-bar control was last set up for.

void Report(const std::string& name) {
    KVUsageAnalytics::TrackEvent(name, "", "");
}

}  // namespace

KMFolioTextViewController::KMFolioTextViewController(std::weak_ptr<KVFolioText> text,
                                                     std::unique_ptr<KMFolioTextView> view, QWidget* parent)
    : QWidget(parent),
      mRulerView(new KMRulerView(this)),
      mScrollFrame(nullptr),
      mTextView(view ? view.release() : new KMFolioTextView) {
    // Members are initialised in the order they are declared, the frame before the view, so the
    // frame that wraps the view can be made only here.
    mScrollFrame = new KMFolioScrollFrame(mTextView, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mRulerView);
    layout->addWidget(mScrollFrame, 1);
    setFocusProxy(mTextView);
    // An expired text compares as null, so a view that shows no text is left alone too.
    if (text.lock().get() != mTextView->GetFolioText()) mTextView->SetTheFolioText(std::move(text));
    mScrollFrame->Follow();
    connect(mTextView, &KMFolioTextView::ZoomInRequested, this, &KMFolioTextViewController::ZoomIn);
    connect(mTextView, &KMFolioTextView::ZoomOutRequested, this, &KMFolioTextViewController::ZoomOut);
    connect(mScrollFrame, &KMFolioScrollFrame::Scrolled, this, &KMFolioTextViewController::ScriptDidScroll);
    mTextView->installEventFilter(this);
    InitViews();
}

KMFolioTextViewController::~KMFolioTextViewController() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
    // The child widgets still exist here: QWidget's destructor deletes them later, when this
    // class's own part is gone. The view must stop calling back into the controller before that.
    mTextView->removeEventFilter(this);
    mTextView->EndFolioText();
}

// Observing starts once the ruler and the bars have their first state. The placards are then
// filled directly rather than by waiting for a notification.
void KMFolioTextViewController::InitViews() {
    mScrollerSize = mScrollFrame->GetScrollerSize();
    mTextView->UpdateVisibleRect();
    InitializeRuler();
    AdjustScrollers();
    mTextView->setFocus();
    AddNotifications();
    UpdatePlacards();
}

void KMFolioTextViewController::InitializeRuler() {
    // A second set-up comes after the first has hidden the ruler at no height.
    if (mRulerHeight == 0) mRulerHeight = mRulerView->maximumHeight();
    // While the constructor runs, this virtual call reaches this class's own HasRulerTabStops,
    // which answers true. A derived controller's answer counts only when it calls InitializeRuler
    // again after construction.
    mRulerView->SetupWithClient(GetPane(), HasRulerTabStops());
    // A null sender never equals this controller, so the stored preference is applied.
    UpdateRulerVisibility(nullptr);
}

void KMFolioTextViewController::AddNotifications() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // Removing first keeps a repeated call from registering the controller twice and having each
    // notification handled twice.
    center.RemoveObserver(this);
    // No sender is given here, so notifications of other texts and panes may arrive as well;
    // Notify sorts them out by sender.
    for (const char* name :
         {KVFolioText::kAppearanceChanged, KVFolioText::kPagesLaidOut, KVTextDisplay::kSelectionChanged,
          KVTextDisplay::kScrollPositionChanged, kRulerToggled})
        center.AddObserver(this, name);
}

KVFolioText* KMFolioTextViewController::GetFolioText() const {
    return mTextView->GetFolioText();
}

KMFolioTextPP* KMFolioTextViewController::GetPane() const {
    return mTextView->GetDisplayPane();
}

QScrollBar& KMFolioTextViewController::GetVerticalScroller() const {
    return mScrollFrame->GetVerticalBar();
}

QScrollBar& KMFolioTextViewController::GetHorizontalScroller() const {
    return mScrollFrame->GetHorizontalBar();
}

bool KMFolioTextViewController::IsTextSecure() const {
    const KVFolioText* text = GetFolioText();
    return text && text->IsSecured();
}

// 0 means that there is no pane. Callers compare it with a real level, find a difference and rely
// on SetZoom or ExecuteZoom to do nothing without a pane.
int KMFolioTextViewController::GetPaneZoomLevel() const {
    KMFolioTextPP* pane = GetPane();
    return pane ? pane->GetZoomLevel() : 0;
}

// ---- Ruler -----------------------------------------------------------------------------------

bool KMFolioTextViewController::IsRulerShown() const {
    // Asks for the ruler's own hidden flag, not isVisible, which would also be false while the
    // window around it is not shown.
    return !mRulerView->isHidden();
}

void KMFolioTextViewController::ShowHideRuler(bool show) {
    if (show == IsRulerShown()) return;
    mRulerView->setHidden(!show);
    // A fixed height sets the maximum height too, so after a hide the ruler's maximum is 0. That
    // is why the height restored here comes from mRulerHeight, saved before the first hide.
    mRulerView->setFixedHeight(show ? mRulerHeight : 0);
    update();
    AdjustScrollers();
    mRulerView->update();
    mScrollFrame->update();
}

void KMFolioTextViewController::ToggleRuler() {
    Report("Ruler");
    ShowHideRuler(!IsRulerShown());
    // Stores the state the ruler has after the flip, so this must come after ShowHideRuler.
    if (KVPreferencesFactory::TryGetInstance())
        KVPreferences().SetBool(KVPreferenceNames::kRulerShown, IsRulerShown());
    // Posted after the preference is stored, because the receiving controllers read the preference
    // and not the notification. The sender lets this controller skip its own notification.
    KVNotificationCenter::GetInstance().PostNotification(kRulerToggled, this);
}

void KMFolioTextViewController::UpdateRulerVisibility(const void* sender) {
    if (sender == this || !GetFolioText()) return;
    bool shown = false;
    if (KVPreferencesFactory::TryGetInstance())
        KVPreferences().GetBool(KVPreferenceNames::kRulerShown, shown);
    ShowHideRuler(shown);
}

// ---- Zoom ------------------------------------------------------------------------------------

bool KMFolioTextViewController::ExecuteZoom(int level) {
    KMFolioTextPP* pane = GetPane();
    return pane && GetFolioText() && KVScalingMenuCommand(*pane, level).Execute();
}

// Takes the focus to the text, so the callers compare levels first: choosing the level already in
// use leaves the focus where it is.
void KMFolioTextViewController::SetZoom(int level) {
    KMFolioTextPP* pane = GetPane();
    if (!pane || !GetFolioText()) return;
    pane->TakeFocus();
    ExecuteZoom(level);
    mTextView->InvalidateTrackingAreas();
}

void KMFolioTextViewController::ZoomIn() {
    const int level = GetPaneZoomLevel();
    // At the last step the next level is the level itself, and the comparison below then leaves
    // the zoom alone.
    const int next = KVZoomSteps::NextLevel(level);
    if (GetFolioText() && next != level) SetZoom(next);
    Report("Zoom Script In");
}

void KMFolioTextViewController::ZoomOut() {
    const int level = GetPaneZoomLevel();
    const int previous = KVZoomSteps::PreviousLevel(level);
    if (GetFolioText() && previous != level) SetZoom(previous);
    Report("Zoom Script Out");
}

void KMFolioTextViewController::ChangeZoomLevel(const std::string& title) {
    // atoi stops at the percent sign, so "150%" gives 150; a title that does not begin with a
    // number gives 0.
    const int level = KVZoomSteps::PercentToLevel(std::atoi(title.c_str()));
    if (level != GetPaneZoomLevel()) SetZoom(level);
    Report("Zoom " + title);
}

// Uses ExecuteZoom and not SetZoom, so the pane does not take the focus from a slider that is
// being dragged or moved by keys. The placards are refreshed here so that the pop-up follows the
// slider.
void KMFolioTextViewController::ZoomSliderChanged(int value) {
    const int level = KVZoomSteps::IndexToLevel(value);
    if (level != GetPaneZoomLevel() && ExecuteZoom(level)) {
        mTextView->InvalidateTrackingAreas();
        UpdatePlacards();
    }
    Report("Zoom " + KVZoomSteps::IndexToLabel(value));
}

// ---- Placards --------------------------------------------------------------------------------

void KMFolioTextViewController::UpdatePlacards() {
    KVFolioText* text = GetFolioText();
    if (!text || text->IsDrawingSuspended()) return;
    if (auto* host = dynamic_cast<KMPlacardHost*>(window())) host->UpdatePlacards(*this);
}

void KMFolioTextViewController::UpdatePagePlacard(QAbstractButton& button) {
    if (TakeOver(button, *this)) {
        // Null receiver and slot drop every connection of the signal, the last owner's included;
        // otherwise one click would be answered by both owners.
        disconnect(&button, &QAbstractButton::clicked, nullptr, nullptr);
        connect(&button, &QAbstractButton::clicked, this, &KMFolioTextViewController::PerformGotoPageCommand);
        button.setChecked(false);
    }
    if (!dynamic_cast<KVMultiPageText*>(GetFolioText())) return;
    // A new title repaints the button; the same title leaves it as it is.
    button.setText(QString::fromStdString(GetPagePlacardTitle()));
}

// The active window's text is where its selection is while the selection is in view, else at the
// middle of the view (page keys can leave the caret behind); another window's, where its pane's
// cached selection starts (1 for a cached selection that starts after its end).
std::unique_ptr<KVRangeSpec> KMFolioTextViewController::PlacardPosition() const {
    KMFolioTextPP* pane = GetPane();
    if (!pane || isActiveWindow()) {
        KVFolioText* text = GetFolioText();
        // A view that is not shown has no visible text: the selection is its position.
        if (!text || !mTextView || !mTextView->isVisible()) return std::make_unique<KVSelectionRangeSpec>();
        const int position = text->GetSelectionOrVisibleMiddle();
        return std::make_unique<KVRangeSpec>(position, position);
    }
    // The pane is not null here: the branch above takes that case together with the active window.
    const KVGenericRange<int> cached = pane->GetSelection();
    const int position = cached.start > cached.end ? 1 : cached.start;
    return std::make_unique<KVRangeSpec>(position, position);
}

std::string KMFolioTextViewController::GetPagePlacardTitle() const {
    auto* text = dynamic_cast<KVMultiPageText*>(GetFolioText());
    if (!text || !text->IsPaginated()) {
        // Without a string resource factory the title is empty.
        if (!KVStringResourceFactory::TryGetInstance()) return {};
        return KVStringResource(kNoPagesString).GetString();
    }
    using Layout = KVFolioText::PageLayout;
    // Pages are numbered from 0 when their label is asked for: with 12 pages, the last label is
    // that of page 11.
    const int pages = text->GetPageCount(Layout::kAsLaidOut);
    const std::string current = text->GetPageLabelAt(*PlacardPosition(), Layout::kAsLaidOut).ToStdString();
    const std::string joiner = KVString(KVStringID(kPageJoinerString, "Additional Strings")).ToStdString();
    // While the pages below wait for idle time their count is not known yet.
    const std::string last = text->GetLayoutWatch().IsLayoutPending()
                                 ? std::string("\u2026")
                                 : text->GetPageLabel(pages - 1).ToStdString();
    return current + joiner + last;
}

void KMFolioTextViewController::PerformGotoPageCommand() {
    emit GoToPageRequested();
}

void KMFolioTextViewController::UpdateZoomPlacard(QComboBox& popUp) {
    if (TakeOver(popUp, *this)) {
        // Clearing and refilling the box changes its current index, which would be signalled to
        // whoever still listens.
        const QSignalBlocker quiet(popUp);
        popUp.clear();
        for (int index = 0; index < KVZoomSteps::kStepCount; ++index)
            popUp.addItem(QString::fromStdString(KVZoomSteps::IndexToLabel(index)),
                          KVZoomSteps::kFirstStepCommand + index);
        // The signal activated comes from a user's choice and not from setCurrentIndex, so showing
        // the text's level below cannot start another zoom.
        disconnect(&popUp, &QComboBox::activated, nullptr, nullptr);
        // The controller as context ends the connection when it is destroyed, and the box's own
        // end does the same, so neither captured pointer is used after its object has gone.
        connect(&popUp, &QComboBox::activated, this,
                [this, &popUp](int index) { ChangeZoomLevel(popUp.itemText(index).toStdString()); });
    }
    const KVFolioText* text = GetFolioText();
    if (!text) return;
    // The title must be spelled just as the items are, because findText looks for an exact match:
    // 150 percent becomes "150%". A level that is no step finds -1, which leaves the box with no
    // current item.
    const QString title = QString("%1%").arg(KVZoomSteps::LevelToPercent(text->GetZoomLevel()));
    const QSignalBlocker quiet(popUp);
    popUp.setCurrentIndex(popUp.findText(title));
}

// The slider's last owner (the beat board beside the text, in percent) hears nothing of the range
// or the value the text gives it: a range narrowed under its value would move the value.
void KMFolioTextViewController::UpdateZoomSlider(QSlider& slider) {
    const QSignalBlocker quiet(slider);
    if (TakeOver(slider, *this)) {
        disconnect(&slider, &QSlider::valueChanged, nullptr, nullptr);
        // The slider's values are step indexes, not percentages: nine steps give the range 0 to 8.
        slider.setRange(0, KVZoomSteps::kStepCount - 1);
        connect(&slider, &QSlider::valueChanged, this, &KMFolioTextViewController::ZoomSliderChanged);
    }
    const KVFolioText* text = GetFolioText();
    if (!text) return;
    // Signals are still blocked, so ZoomSliderChanged does not run. If it did, a level lying
    // between two steps would be replaced by the step the slider shows.
    slider.setValue(KVZoomSteps::IndexOfLevel(text->GetZoomLevel()));
}

// ---- Scrolling -------------------------------------------------------------------------------

void KMFolioTextViewController::AdjustScrollers() {
    mScrollFrame->UpdateBars();
}

// Scrolling can change the page placard without moving the selection, since the page is taken at
// the middle of the view once the selection is out of sight.
void KMFolioTextViewController::ScriptDidScroll() {
    AdjustScrollers();
    UpdatePlacards();
    mTextView->InvalidateTrackingAreas();
}

void KMFolioTextViewController::ViewDidResize() {
    KMFolioTextPP* pane = GetPane();
    // Only a view with the focus writes its selection back to the text. One without it just
    // adjusts its bars, so resizing it does not disturb the selection in use elsewhere.
    if (pane && GetFolioText() && mTextView->IsFirstResponder()) {
        mTextView->SyncToDisplay();
        mTextView->KeepSelection(pane->GetSelection());
        pane->SyncScrollPosition();
    }
    AdjustScrollers();
}

void KMFolioTextViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (GetFolioText()) AdjustScrollers();
}

bool KMFolioTextViewController::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the view's own resize handling, but the view already has its new
    // size. Passing the event on to the base class lets the view handle it as well.
    if (watched == mTextView && event->type() == QEvent::Resize) ViewDidResize();
    return QWidget::eventFilter(watched, event);
}

void KMFolioTextViewController::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    // Comes before the tests for text and pane, since the ruler notification is sent by a
    // controller and matches neither of their senders.
    if (name == kRulerToggled) return UpdateRulerVisibility(notification.GetSender());
    KVFolioText* text = GetFolioText();
    KMFolioTextPP* pane = GetPane();
    if (!text || !pane) return;
    const void* sender = notification.GetSender();
    // Senders are compared as plain addresses, so the one to expect is asked of the pane's base
    // class; with several bases an object's own address may differ from it.
    const void* paneSender = static_cast<const KVDisplayPane*>(pane)->GetSubjectSender();
    const bool fromText = sender == static_cast<const KVTextInterface*>(text)->GetSubjectSender();
    const bool textWide = name == KVFolioText::kAppearanceChanged || name == KVFolioText::kPagesLaidOut;
    // Changes to the whole text count from the text or from this pane and refresh at once.
    // Selection and scroll changes count from this pane alone and wait for the repaint, so a caret
    // moved in another window's pane is ignored here.
    if (textWide && (fromText || sender == paneSender)) {
        UpdatePlacards();
    } else if (!textWide && sender == paneSender) {
        UpdatePlacardsAfterPaint();
    }
}

namespace {

// A registered number cannot clash with Qt's own event types or with another registered one.
const QEvent::Type kPlacardsAfterPaint = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

// A key moves the selection: the placards follow once the window has shown the key's repaint,
// which waits for nothing but the text. The event's priority, below that of the window's repaint
// request, puts it after the repaint the key asked for.
void KMFolioTextViewController::UpdatePlacardsAfterPaint() {
    if (mPlacardsPending) return;
    mPlacardsPending = true;
    // Qt owns the posted event and discards it if the controller is destroyed first.
    QCoreApplication::postEvent(this, new QEvent(kPlacardsAfterPaint), Qt::LowEventPriority - 1);
}

bool KMFolioTextViewController::event(QEvent* event) {
    if (event->type() != kPlacardsAfterPaint) return QWidget::event(event);
    // Cleared before the update, so a change notified while the placards are being filled posts a
    // new event and is not lost.
    mPlacardsPending = false;
    UpdatePlacards();
    return true;
}

// ---- Commands --------------------------------------------------------------------------------

void KMFolioTextViewController::UpdateCommand(KVCommandUIObject& command) {
    const std::int32_t id = command.GetTag();
    const bool secured = IsTextSecure();
    KMFolioTextPP* pane = GetPane();
    if (id == kSpeedViewCommand) {
        command.SetEnabled(!secured);
    } else if (id == kShowHideAltsCommand) {
        // The title names what choosing the command will do, not the present state.
        command.SetTitle(KVAppPrefs::GetInstance().GetAltsShown() ? "Hide Alts." : "Show Alts.");
        command.SetEnabled(!secured && dynamic_cast<KVSPTextParts*>(GetFolioText()));
    } else if (id == kShowHideRulerCommand) {
        command.SetTitle(IsRulerShown() ? "Hide Ruler" : "Show Ruler");
        command.SetEnabled(true);
        command.SetState(KVCommandUIObjectImp::kStateOff);
    } else if (const int level = KVZoomSteps::CommandLevel(id); level && pane) {
        // A level of 0 marks an id that is no zoom step. Without a pane the zoom commands match no
        // branch here either and go to the next validator.
        KVScalingMenuCommand(*pane, level).UpdateUI(command);
        command.SetTitle(KVZoomSteps::CommandLabel(id));
    } else if ((id == KVZoomSteps::kZoomInCommand || id == KVZoomSteps::kZoomOutCommand) && pane) {
        const bool in = id == KVZoomSteps::kZoomInCommand;
        // Level 0 is no real zoom step; the enabling, state and title set below replace what this
        // call gave the command, so they must follow it.
        KVScalingMenuCommand(*pane, 0).UpdateUI(command);
        // Zooming in ends at the last entry of kLevels and zooming out at the first, which relies
        // on the list running from smallest to largest.
        const int end = in ? KVZoomSteps::kLevels.back() : KVZoomSteps::kLevels.front();
        command.SetEnabled(pane->GetZoomLevel() != end);
        command.SetState(KVCommandUIObjectImp::kStateOff);
        command.SetTitle(in ? "Zoom In" : "Zoom Out");
    } else if (KMCommandValidator* next = NextValidator()) {
        next->UpdateCommand(command);
    }
}

// Validation asks the first validator from the focused widget up, which is this controller while
// its view has the focus; the commands it does not serve belong to the widgets around it (the
// window), as they would if the focus were elsewhere in the window.
KMCommandValidator* KMFolioTextViewController::NextValidator() const {
    // Starting at the parent keeps the controller from finding itself, which would make
    // UpdateCommand call itself without end. The nearest validator wins.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* validator = dynamic_cast<KMCommandValidator*>(widget)) return validator;
    return nullptr;
}

// Keeps no copy of the setting: UpdateCommand reads the preference again when it sets the
// command's title.
void KMFolioTextViewController::ToggleShowAlts() {
    KVAppPrefs::GetInstance().ToggleAltsShown();
    mTextView->update();
}
