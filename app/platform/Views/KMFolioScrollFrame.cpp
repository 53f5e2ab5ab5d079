#include "app/platform/Views/KMFolioScrollFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Views/KVScrollerMapping.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/Graphics/KMColor.h"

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

// A length of view pixels in the text's units at its display zoom: the units of its scroll
// positions.
int InTextUnits(int pixels, const KVFolioText* text) {
    const int zoom = text ? std::max(1, text->GetDisplayZoom()) : KVFolioText::kDefaultZoom;
    return static_cast<int>(std::lround(static_cast<double>(pixels) * KVFolioText::kDefaultZoom / zoom));
}

}  // namespace

// The area beside the bars: the desk colour around the view it holds; the wheel over it scrolls
// the view.
class KMFolioScrollFrame::Desk : public QWidget {
public:
    explicit Desk(KMFolioScrollFrame& frame) : QWidget(&frame), mFrame(frame) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), mFrame.GetDeskColor());
        mFrame.DrawPageSides(painter);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        mFrame.PlaceView();
    }
    void wheelEvent(QWheelEvent* event) override {
        KMFolioTextView& view = *mFrame.mView;
        const QPointF at = view.mapFrom(this, event->position());
        QWheelEvent moved(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                          event->source(), event->pointingDevice());
        QCoreApplication::sendEvent(&view, &moved);
        event->setAccepted(moved.isAccepted());
    }

private:
    KMFolioScrollFrame& mFrame;
};

KMFolioScrollFrame::KMFolioScrollFrame(KMFolioTextView* view, QWidget* parent)
    : QWidget(parent),
      mDesk(new Desk(*this)),
      mView(view),
      mVertical(new QScrollBar(Qt::Vertical, this)),
      mHorizontal(new QScrollBar(Qt::Horizontal, this)),
      mScrollerSize(mHorizontal->sizeHint().height()) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mView->setParent(mDesk);
    mView->show();
    layout->addWidget(mDesk, 0, 0);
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
        for (const char* name : {KVTextDisplay::kTextChanged, KVTextDisplay::kMaxScrollMayHaveChanged,
                                 KVFolioText::kAppearanceChanged})
            center.AddObserver(this, name, static_cast<KVTextInterface*>(text)->GetSubjectSender());
    UpdateBars();
}

void KMFolioScrollFrame::Notify(const KVNotification& notification) {
    // A zoom, a view mode or a theme changes the pages' width and the desk's colour.
    if (notification.GetName() == KVFolioText::kAppearanceChanged) mDesk->update();
    UpdateBars();
}

void KMFolioScrollFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateBars();
}

// The text's largest scroll position follows the view's size and the text's layout, which are
// settled once the view has taken its size or painted.
bool KMFolioScrollFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mView &&
        (event->type() == QEvent::Resize || (event->type() == QEvent::Paint && !mView->IsPaintingBlink())))
        QMetaObject::invokeMethod(this, &KMFolioScrollFrame::UpdateBars, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

namespace {

// The room right of the pages that the text draws in itself, in its units: the page's frame and
// ring, and the marks it draws beside a page (a locked page's lock).
constexpr int kRoomBesidePages = 30;

double DisplayScale(const KVMultiPageText& text) {
    return text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
}

// The pages' right edge at the display zoom, in whole pixels.
int PagesWidth(const KVMultiPageText& text) {
    return static_cast<int>(std::ceil(text.GetViewRect().Right() * DisplayScale(text)));
}

}  // namespace

// The pages centred on the desk, the view as wide as they are and the room beside them on the
// right (as much of it as the desk has).
QRect KMFolioScrollFrame::GetViewPlace() const {
    const QRect desk = mDesk->rect();
    const auto* text = dynamic_cast<const KVMultiPageText*>(mView->GetFolioText());
    if (!text) return desk;
    const int pages = PagesWidth(*text);
    if (pages <= 0 || pages >= desk.width()) return desk;
    const int room = static_cast<int>(
        std::ceil(std::max(kRoomBesidePages, 2 * text->GetDocumentOption() + 2) * DisplayScale(*text)));
    const int left = (desk.width() - pages) / 2;
    return {left, 0, std::min(pages + room, desk.width() - left), desk.height()};
}

QColor KMFolioScrollFrame::GetDeskColor() const {
    if (auto* text = dynamic_cast<KVMultiPageText*>(mView->GetFolioText()))
        return KMColor::ToQColor(text->GetWindowBackgroundColor());
    return palette().color(QPalette::Window);
}

// The view is as wide as the pages, so their sides lie on the desk: the frame of each page shown
// (its columns beside the view, a unit wide at the display zoom) and, where the page's ring colour
// is not the desk's, the ring a page gap wide on either side with its outer frame, as the text
// draws them around its pages.
std::vector<KMFolioScrollFrame::SideFill> KMFolioScrollFrame::GetPageSides() const {
    std::vector<SideFill> fills;
    auto* text = dynamic_cast<KVMultiPageText*>(mView->GetFolioText());
    KMFolioTextPP* pane = mView->GetDisplayPane();
    const QRect place = mView->geometry();
    if (!text || !pane || !text->IsPageView() || !text->IsPaginated() || place.width() >= mDesk->width())
        return fills;
    const double scale = DisplayScale(*text);
    // Right of the pages the text draws their side itself, in the room the view has there.
    const bool rightInView = place.width() > PagesWidth(*text);
    const KVGenericRect<int> page = text->GetViewRect();
    const int gap = text->GetDocumentOption();
    const int period = page.height + gap;
    if (period <= 0) return fills;
    const int scrollY = pane->GetScrollPosition().y;
    const int pages = text->GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
    const auto toY = [&](int units) {
        return place.y() + static_cast<int>(std::floor((units - scrollY) * scale));
    };
    const int unit = std::max(1, static_cast<int>(std::lround(scale)));
    const int ring = static_cast<int>(std::lround(2 * gap * scale));
    const QColor desk = GetDeskColor();
    const QColor border = KMColor::ToQColor(text->GetBorderColor());
    const int first =
        std::max(0, static_cast<int>(std::floor((scrollY - page.y) / static_cast<double>(period))));
    for (int index = first; index < pages; ++index) {
        const int top = page.y + index * period;
        const int y0 = toY(top - 1);
        if (y0 >= place.bottom()) break;
        const int y1 = toY(top + page.height + 1);
        const QColor color = KMColor::ToQColor(text->GetPageRingColor(index));
        if (color != desk) {
            const QRect left(place.left() - unit - ring, y0, ring, y1 - y0);
            const QRect right(place.right() + 1 + unit, y0, ring, y1 - y0);
            for (const QRect& band : {left, right}) {
                if (rightInView && band == right) continue;
                fills.push_back({band, color});
                fills.push_back({QRect(band.left(), y0, band.width(), unit), border});
                fills.push_back({QRect(band.left(), y1 - unit, band.width(), unit), border});
            }
            fills.push_back({QRect(left.left() - unit, y0, unit, y1 - y0), border});
            if (!rightInView) fills.push_back({QRect(right.right() + 1, y0, unit, y1 - y0), border});
        }
        fills.push_back({QRect(place.left() - unit, y0, unit, y1 - y0), border});
        if (!rightInView) fills.push_back({QRect(place.right() + 1, y0, unit, y1 - y0), border});
    }
    return fills;
}

void KMFolioScrollFrame::DrawPageSides(QPainter& painter) {
    for (const SideFill& fill : GetPageSides()) painter.fillRect(fill.rect, fill.color);
}

// The desk beside the view, where the page sides stand: repainted when the sides it shows move
// or change (a scroll, a page added or recoloured, the view moved), not when the text is merely
// typed into.
void KMFolioScrollFrame::UpdatePageSides() {
    const QRect place = mView->geometry();
    std::vector<SideFill> sides = GetPageSides();
    const bool same = place == mSidesPlace && sides == mShownSides;
    mSidesPlace = place;
    mShownSides = std::move(sides);
    if (same || place.width() >= mDesk->width()) return;
    mDesk->update(QRegion(mDesk->rect()).subtracted(place));
}

void KMFolioScrollFrame::PlaceView() {
    const QRect place = GetViewPlace();
    if (mView->geometry() != place) mView->setGeometry(place);
}

void KMFolioScrollFrame::UpdateBars() {
    PlaceView();
    UpdatePageSides();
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
    // Positions and the view's extent alike in the text's units: the knob is the view's part of
    // the whole at every zoom.
    const KVScrollerMapping::Bar vertical =
        KVScrollerMapping::Of(max.y, position.y, InTextUnits(mView->height(), text));
    const KVScrollerMapping::Bar horizontal =
        KVScrollerMapping::Of(max.x, position.x, InTextUnits(mView->width(), text));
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
    const KVScrollerMapping::Bar mapped =
        vertical ? KVScrollerMapping::Of(max.y, position.y, InTextUnits(mView->height(), text))
                 : KVScrollerMapping::Of(max.x, position.x, InTextUnits(mView->width(), text));
    bar.setSliderPosition(mapped.position);
    emit Scrolled();
}
