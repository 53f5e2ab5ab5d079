/*
 * Holds up to two panels and arranges their widgets in a splitter it is given. SetPanelType fills
 * or replaces one place through the factory, while SetOrientation adds, turns or removes the
 * second panel. Both placing and turning go through SetPanels, which ends by setting the divider.
 * A lone panel left by a removal moves to the first place. A divider set before the splitter is
 * visible is kept pending, and the resize watcher applies it again later.
 */
#include "app/platform/SplitView/KMSplitView.h"

#include <QEvent>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDisplayPane.h"
#include "app/platform/SplitView/KMView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "script/Document/KVSplitViewState.h"

namespace {

// Qt names the direction in which the widgets line up, so side by side is horizontal although the
// divider stands upright.
Qt::Orientation QtOrientationOf(int orientation) {
    return orientation == KVSplitViewState::kSideBySide ? Qt::Horizontal : Qt::Vertical;
}

}  // namespace

namespace {

// Tells of every resize of the watched widget, whose child it is.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QWidget& watched, std::function<void()> resized)
        : QObject(&watched), mResized(std::move(resized)) {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Show counts as well, because a pending divider waits for the splitter to become visible,
        // which need not bring a resize.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) mResized();
        // False lets the event go on to the splitter, which still has to lay out its children.
        return false;
    }

private:
    std::function<void()> mResized;
};

}  // namespace

KMSplitView::KMSplitView(QSplitter* splitter) : mSplitter(splitter) {
    // Keeps a drag of the divider from shrinking a panel to nothing.
    mSplitter->setChildrenCollapsible(false);
    mResizeWatcher = new ResizeWatcher(*mSplitter, [this] { ApplyPendingPosition(); });
    KVNotificationCenter::GetInstance().AddObserver(this, KMFolioTextPP::kPaneDeactivated);
}

KMSplitView::~KMSplitView() {
    // The watcher's callback points to this object, so it goes first; a splitter that lives longer
    // would otherwise call into a destroyed view.
    delete mResizeWatcher.data();
    // The centre may be gone already when the program ends, hence the lookup that can answer null.
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
    mSecond.reset();
    mFirst.reset();
}

KVView* KMSplitView::GetFirstView() const {
    return mFirst.get();
}

KVView* KMSplitView::GetSecondView() const {
    return mSecond.get();
}

KVView* KMSplitView::GetActiveView() const {
    if (mFirst && mFirst->IsActive()) return mFirst.get();
    if (mSecond && mSecond->IsActive()) return mSecond.get();
    // A lone panel counts as active even without the focus.
    if (!IsSplit()) return mFirst.get();
    // The window remembers its focus widget while another window is in front, so the answer
    // survives switching windows. It is null when the focus lies outside both panels.
    const QWidget* focus = mSplitter ? mSplitter->window()->focusWidget() : nullptr;
    if (!focus) return nullptr;
    if (mFirst && mFirst->Contains(focus)) return mFirst.get();
    if (mSecond && mSecond->Contains(focus)) return mSecond.get();
    return nullptr;
}

bool KMSplitView::ActivateView(KVView* view) {
    if (!view) return false;
    view->Activate();
    PostPaneActivated();
    return true;
}

void KMSplitView::PostPaneActivated() const {
    KVNotificationCenter::GetInstance().PostNotification(kPaneActivated);
}

int KMSplitView::GetActivePanel() const {
    // Answers 1 also when neither panel is active; unlike GetActiveView it does not look at the
    // focus widget.
    return mSecond && mSecond->IsActive() ? 2 : 1;
}

int KMSplitView::GetOrientation() const {
    // Goes by the widgets in the splitter, so a direction set before there are two panels is not
    // reported yet.
    if (!mSplitter || mSplitter->count() <= 1) return KVSplitViewState::kOnePanel;
    return mSplitter->orientation() == Qt::Horizontal ? KVSplitViewState::kSideBySide
                                                      : KVSplitViewState::kStacked;
}

bool KMSplitView::SetPanelType(int panel, int kind, std::int32_t mode) {
    std::unique_ptr<KMView>& place = panel == 2 ? mSecond : mFirst;
    // The same kind needs only its mode set. False here means that no new panel was made.
    if (place && place->GetType() == kind) {
        place->SetDisplayMode(mode);
        return false;
    }
    if (place) place->WillBeReplaced();
    std::unique_ptr<KMView> view = mFactory.CreatePaneView(static_cast<short>(kind), this);
    // If the factory makes none, the panel in place stays there.
    if (!view || !mSplitter) return false;
    view->SetDisplayMode(mode);
    // The old view lives on until the reset below, because its size, its index in the splitter and
    // its selection are still read.
    std::unique_ptr<KMView> old = std::move(place);
    if (old) {
        view->GetWidget()->resize(old->GetWidget()->size());
        mSplitter->replaceWidget(mSplitter->indexOf(old->GetWidget()), view->GetWidget());
        if (KVDisplayPane* from = old->GetDisplayPane())
            if (KVDisplayPane* to = view->GetDisplayPane()) KVDisplayPane::CopySelection(*from, *to);
    } else {
        mSplitter->addWidget(view->GetWidget());
    }
    place = std::move(view);
    old.reset();
    place->GetWidget()->show();
    place->Activate();
    const KVDisplayPane* pane = place->GetDisplayPane();
    // Posted last, so that observers find the new panel in place and active. A panel without a
    // display pane posts with no sender.
    KVNotificationCenter::GetInstance().PostNotification(kSwitchPanelType,
                                                         pane ? pane->GetSubjectSender() : nullptr);
    return true;
}

void KMSplitView::SetOrientation(int orientation) {
    if (orientation == GetOrientation() || !mSplitter) return;
    if (orientation == KVSplitViewState::kOnePanel) {
        // Removes the inactive panel, so the one in use remains.
        RemovePanel(GetInactiveView() == mSecond.get() ? 2 : 1);
        return;
    }
    if (!mFirst) {
        // Nothing to split yet: the panels that come later are laid out this way.
        mSplitter->setOrientation(QtOrientationOf(orientation));
        return;
    }
    if (IsSplit()) {
        SetPanels(orientation, nullptr, 0, kSplitOptions);
        if (KVView* inactive = GetInactiveView()) inactive->Redraw();
        return;
    }
    mFirst->PrepareForSplit();
    std::unique_ptr<KMView> second = mFactory.CreatePaneView(static_cast<short>(mFirst->GetType()), this);
    if (!second) return;
    second->SetDisplayMode(mFirst->GetDisplayMode());
    // The pointer is moved away in the next call, but the object stays alive in mSecond, so this
    // reference remains good for CopyFrom.
    KMView& added = *second;
    SetPanels(orientation, std::move(second), 0, kSplitOptions);
    added.CopyFrom(*mFirst);
    // SetPanels has already focused the first view; going through ActivateView also posts that a
    // pane was activated.
    ActivateView(mFirst.get());
}

// A new second view (null: keep the one there) joins the first one in the orientation; the first
// view ends with the focus and the divider goes where the request resolves to.
void KMSplitView::SetPanels(int orientation, std::unique_ptr<KMView> second, std::int16_t requested,
                            std::uint32_t options) {
    // Needs a first view, and a second one either passed in or already held, since both are used
    // below without a check.
    if (second) mSecond = std::move(second);
    mSplitter->setOrientation(QtOrientationOf(orientation));
    // Only a new widget is added; adding one already in the splitter would move it to the end.
    if (mSplitter->indexOf(mSecond->GetWidget()) < 0) mSplitter->addWidget(mSecond->GetWidget());
    mSecond->GetWidget()->show();
    mSecond->Activate();
    mFirst->Activate();
    mOptionBits |= options;
    mRequestedPosition = requested;
    ApplyPosition(ResolvePosition(requested, GetExtent()));
}

int KMSplitView::GetExtent() const {
    if (!mSplitter) return 0;
    // Measured along the direction of the split: a splitter of 800 by 600 gives 800 side by side
    // and 600 stacked.
    return mSplitter->orientation() == Qt::Horizontal ? mSplitter->width() : mSplitter->height();
}

void KMSplitView::SetPosition(std::int16_t position) {
    ApplyPosition(position);
}

void KMSplitView::ApplyPosition(std::int16_t position) {
    if (position == 0 || !IsSplit()) return;
    // With an extent of 1000, a handle of 6 and position 400, the rest is 594. A position past the
    // extent gives 0 rather than a negative size.
    const int rest = std::max(0, GetExtent() - position - mSplitter->handleWidth());
    QList<int> sizes{position, rest};
    // The position is the first view's size wherever its widget stands. If that widget comes
    // second, the sizes above become 594 and 400.
    if (mSplitter->indexOf(mFirst->GetWidget()) != 0) std::swap(sizes[0], sizes[1]);
    mSplitter->setSizes(sizes);
    mDividerPosition = position;
    // Until the splitter shows, its size is not the window's: the divider of a saved layout would
    // end where the splitter's growth pushes it.
    mPendingPosition = mSplitter->isVisible() ? 0 : position;
}

void KMSplitView::ApplyPendingPosition() {
    if (mPendingPosition == 0 || !mSplitter) return;
    if (!IsSplit()) {
        // A position meant for two panels is dropped, so it cannot place the divider of a later
        // split.
        mPendingPosition = 0;
        return;
    }
    // Stays pending if the splitter is still hidden, and is cleared by the first call that finds
    // it visible.
    ApplyPosition(mPendingPosition);
}

std::int16_t KMSplitView::GetPosition() const {
    if (!IsSplit() || !mFirst) return 0;
    // Measured from the widget, so a divider the user has dragged is reported where it is now.
    const QWidget* first = mFirst->GetWidget();
    return static_cast<std::int16_t>(mSplitter->orientation() == Qt::Horizontal ? first->width()
                                                                                : first->height());
}

void KMSplitView::RemovePanel(int panel) {
    if (!IsSplit()) return;
    KMView* view = panel == 2 ? mSecond.get() : mFirst.get();
    if (!view) return;
    view->GetWidget()->hide();
    RemoveView(view);
}

void KMSplitView::RemoveView(const KVView* view) {
    if (!IsSplit()) return;
    // Moving the second view into the first place destroys the old first view and leaves mSecond
    // empty. A view that is not the first removes the second.
    if (view == mFirst.get())
        mFirst = std::move(mSecond);
    else
        mSecond.reset();
    mSecond.reset();
    if (mFirst) mFirst->Refresh();
}

void KMSplitView::SwapPanels() {
    if (!IsSplit() || !mFirst || !mSecond) return;
    // Noted before the widgets move, since the places change below; the same view is activated
    // again at the end.
    KVView* active = GetActiveView();
    // Inserting a widget the splitter already holds moves it, so the widgets' order changes
    // together with the two members.
    mSplitter->insertWidget(0, mSecond->GetWidget());
    std::swap(mFirst, mSecond);
    if (active) ActivateView(active);
}

void KMSplitView::Notify(const KVNotification& notification) {
    if (notification.GetName() != KMFolioTextPP::kPaneDeactivated) return;
    // The two views are looked up separately, so if one is missing the other is still redrawn.
    if (KVView* active = GetActiveView()) active->Redraw();
    if (KVView* inactive = GetInactiveView()) inactive->Redraw();
}

bool KMSplitView::IsBeyondDivider(std::int16_t coordinate) const {
    // Without a second panel or a placed divider no coordinate lies beyond it.
    if (!mSecond || mDividerPosition == 0) return false;
    return mDividerPosition <= coordinate && coordinate + mDividerPosition + kDividerAllowance >= 0;
}
