#include "app/platform/Views/KMFolioScrollFrame.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Views/KVScrollerMapping.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"

namespace {

// The text's scroll verbs of a bar's actions: a unit forward and back, a page forward and back,
// to the top and to the bottom; 0 for the dragged knob.
int VerbOfAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return 1;
        case QAbstractSlider::SliderSingleStepSub:
            return 2;
        case QAbstractSlider::SliderPageStepAdd:
            return 3;
        case QAbstractSlider::SliderPageStepSub:
            return 4;
        case QAbstractSlider::SliderToMinimum:
            return 5;
        case QAbstractSlider::SliderToMaximum:
            return 6;
        default:
            return 0;
    }
}

}  // namespace

KMFolioScrollFrame::KMFolioScrollFrame(KMFolioTextView* view, QWidget* parent)
    : QWidget(parent),
      mView(view),
      mVertical(new QScrollBar(Qt::Vertical, this)),
      mHorizontal(new QScrollBar(Qt::Horizontal, this)),
      mScrollerSize(mHorizontal->sizeHint().height()) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 0, 0);
    layout->addWidget(mVertical, 0, 1);
    layout->addWidget(mHorizontal, 1, 0);
    setFocusProxy(mView);
    mView->installEventFilter(this);
    for (const auto& [bar, isVertical] : {std::pair{mVertical, true}, std::pair{mHorizontal, false}}) {
        bar->setFocusPolicy(Qt::NoFocus);
        QScrollBar& held = *bar;
        // A copy, since not every compiler lets a lambda capture a structured binding.
        const bool vertical = isVertical;
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, &held, vertical](int action) { RunBarAction(held, vertical, action); });
    }
    Follow();
}

KMFolioScrollFrame::~KMFolioScrollFrame() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMFolioScrollFrame::Follow() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.RemoveObserver(this);
    if (KMFolioTextPP* pane = mView->GetDisplayPane())
        center.AddObserver(this, KVTextDisplay::kScrollPositionChanged,
                           static_cast<const KVDisplayPane*>(pane)->GetSubjectSender());
    if (KVFolioText* text = mView->GetFolioText())
        for (const char* name : {KVTextDisplay::kTextChanged, KVTextDisplay::kMaxScrollMayHaveChanged})
            center.AddObserver(this, name, static_cast<KVTextInterface*>(text)->GetSubjectSender());
    UpdateBars();
}

void KMFolioScrollFrame::Notify(const KVNotification&) {
    UpdateBars();
}

void KMFolioScrollFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateBars();
}

// The text's largest scroll position follows the view's size and the text's layout, which are
// settled once the view has taken its size or painted.
bool KMFolioScrollFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mView && (event->type() == QEvent::Resize || event->type() == QEvent::Paint))
        QMetaObject::invokeMethod(this, &KMFolioScrollFrame::UpdateBars, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void KMFolioScrollFrame::UpdateBars() {
    KVFolioText* text = mView->GetFolioText();
    KMFolioTextPP* pane = mView->GetDisplayPane();
    const KVGenericPoint<int> max = text ? text->GetMaxScrollPosition() : KVGenericPoint<int>{};
    const KVGenericPoint<int> position = pane ? pane->GetScrollPosition() : KVGenericPoint<int>{};
    const auto set = [](QScrollBar& bar, const KVScrollerMapping::Bar& mapped) {
        const QSignalBlocker quiet(bar);
        bar.setRange(0, mapped.maximum);
        bar.setPageStep(mapped.pageStep);
        bar.setSingleStep(std::max(1, mapped.pageStep / 10));
        bar.setValue(mapped.position);
        bar.setEnabled(mapped.enabled);
    };
    const KVScrollerMapping::Bar vertical = KVScrollerMapping::Of(max.y, position.y, mView->height());
    const KVScrollerMapping::Bar horizontal = KVScrollerMapping::Of(max.x, position.x, mView->width());
    set(*mVertical, vertical);
    set(*mHorizontal, horizontal);
}

// An arrow or a page scrolls the text by its part (a page keeps the line cut at the edge in
// view), an end to that end, the dragged knob to the place the knob stands for; the knob then
// goes where the text went.
void KMFolioScrollFrame::RunBarAction(QScrollBar& bar, bool vertical, int action) {
    KMFolioTextPP* pane = mView->GetDisplayPane();
    KVFolioText* text = mView->GetFolioText();
    if (!pane || !text) return;
    mView->SyncToDisplay();
    if (const int verb = VerbOfAction(action)) {
        pane->ScrollOneAxis(verb, vertical);
    } else {
        const KVGenericPoint<int> max = text->GetMaxScrollPosition();
        pane->SetScrollCoordinate(
            vertical, KVScrollerMapping::PositionAt(bar.sliderPosition(), vertical ? max.y : max.x));
    }
    const KVGenericPoint<int> max = text->GetMaxScrollPosition();
    const KVGenericPoint<int> position = pane->GetScrollPosition();
    const KVScrollerMapping::Bar mapped = vertical ? KVScrollerMapping::Of(max.y, position.y, mView->height())
                                                   : KVScrollerMapping::Of(max.x, position.x, mView->width());
    bar.setSliderPosition(mapped.position);
    emit Scrolled();
}
