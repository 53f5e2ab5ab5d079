#include "app/platform/Views/KMFolioTextView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "Common/Core/KVClock.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "app/platform/Views/KMFolioCaretView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "platform/Events/KMKeyTranslator.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMWidgetPaintSurface.h"

namespace {

KVGenericRect<int> ToRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// The paint event runs: the event's painter is the view's focus.
class StPainting {
public:
    explicit StPainting(bool& painting) : mPainting(painting), mWas(painting) { mPainting = true; }
    ~StPainting() { mPainting = mWas; }
    StPainting(const StPainting&) = delete;
    StPainting& operator=(const StPainting&) = delete;

private:
    bool& mPainting;
    bool mWas;
};

// The text is laid out and drawn in points; the view shows it at the text's display zoom.
void ApplyZoom(QPainter& painter, const KVFolioText& text) {
    const double scale = text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    painter.scale(scale, scale);
}

}  // namespace

KMFolioTextView::KMFolioTextView(QWidget* parent)
    : QWidget(parent), mEnginePort(std::make_unique<KMWidgetEnginePort>()) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    CreateDisplayPane();
    mCaretView = new KMFolioCaretView(this);
}

KMFolioTextView::~KMFolioTextView() {
    mCaretView->StopCaretTimer();
    EndFolioText();
}

void KMFolioTextView::CreateDisplayPane() {
    mDisplayPane.reset();
    mDisplayPane = CreateDisplayPaneImp();
}

std::unique_ptr<KMFolioTextPP> KMFolioTextView::CreateDisplayPaneImp() {
    return std::make_unique<KMFolioTextPP>(this);
}

void KMFolioTextView::SetTheFolioText(std::weak_ptr<KVFolioText> text) {
    if (!mDisplayPane) return;
    if (!text.expired()) {
        mDisplayPane->Attach(text);
        mDisplayPane->RegisterObservers();
        return;
    }
    if (KVFolioText* attached = mDisplayPane->GetFolioText())
        attached->SetPane(static_cast<KVDisplayPane*>(nullptr));
    mDisplayPane->Attach({});
}

KVFolioText* KMFolioTextView::GetFolioText() const {
    return mDisplayPane ? mDisplayPane->GetFolioText() : nullptr;
}

KVTextDisplay* KMFolioTextView::GetTextDisplay() const {
    return mDisplayPane.get();
}

void KMFolioTextView::EndFolioText() {
    mDisplayPane.reset();
}

KVPaintSurface KMFolioTextView::GetPaintSurface() {
    if (!mSurface) {
        const KVGenericPoint<int> scroll =
            mDisplayPane ? mDisplayPane->GetScrollPosition() : KVGenericPoint<int>{};
        mSurface = std::make_unique<KVPaintSurface>(
            std::make_unique<KMWidgetPaintSurface>(*this, scroll, mEnginePort.get()));
    }
    return *mSurface;
}

bool KMFolioTextView::IsFirstResponder() const {
    return hasFocus() && window()->isActiveWindow();
}

// ---- Drawing ---------------------------------------------------------------------------------

// The text is drawn into the backing image, which then shows on the widget: the backing image
// always holds the view's picture, so what is drawn into it outside the paint event (a caret
// blink) needs no drawing of the text when it is shown.
void KMFolioTextView::paintEvent(QPaintEvent* event) {
    if (!GetFolioText()) return;
    const QRegion region = event->region();
    QImage& backing = GetBackingImage(*this);
    if (!mBackingDrawn || !region.subtracted(mDrawnAhead).isEmpty()) {
        const StPainting painting(mPainting);
        QPainter painter(&backing);
        painter.setClipRegion(region);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(region.boundingRect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        DrawText(painter, region.boundingRect());
        mBackingDrawn = true;
    }
    mDrawnAhead = QRegion();
    QPainter painter(this);
    for (const QRect& area : region) PaintBacking(painter, area);
    mDisplayPane->DrawGuide(painter);
}

void KMFolioTextView::DrawText(QPainter& painter, const QRect& dirty) {
    KVFolioText& text = *GetFolioText();
    const KVFolioUtils::ExternalDrawingScope external(text.GetEngineRef());
    const StSetDisplayPane pane(text, mDisplayPane.get());
    ApplyZoom(painter, text);
    KVGraphics graphics(std::make_unique<KMGraphicsImp>(painter, ToRect(rect())));
    DrawBackground(painter, dirty);
    const KVPaintSurface saved = static_cast<KVTextInterface&>(text).GetPaintSurface();
    bool replaced = false;
    if (QApplication::activeWindow() != window() && !saved.IsValid()) {
        KVLogStream::Log(kInvalidSurfaceLog);
        text.SetPaintSurface(KVPaintSurface(), false);
        replaced = true;
    }
    text.DrawWithGraphics(graphics);
    if (replaced) text.SetPaintSurface(saved, false);
}

void KMFolioTextView::DrawBackground(QPainter& painter, const QRect& dirty) {
    if (!mDrawBackground) return;
    painter.fillRect(dirty, KMColor::ToQColor(GetFolioText()->GetBackgroundColor()));
}

bool KMFolioTextView::LockFocus() {
    if (mPainting) {
        ++mFocusDepth;
        return true;
    }
    if (mFocusDepth == 0) {
        auto lock = std::make_unique<KMScopedFocusLock>(this);
        if (!lock->IsLocked()) return false;
        QPainter* painter = lock->GetPainter();
        if (painter && GetFolioText()) ApplyZoom(*painter, *GetFolioText());
        mEnginePort->SetPainter(painter, height());
        mFocusLock = std::move(lock);
    }
    ++mFocusDepth;
    return true;
}

void KMFolioTextView::UnlockFocus() {
    if (mFocusDepth == 0 || --mFocusDepth > 0) return;
    mEnginePort->SetPainter(nullptr, 0);
    mFocusLock.reset();
}

void KMFolioTextView::DrawNow(const std::function<void()>& drawing, const QRect& area) {
    KVFolioText* text = GetFolioText();
    if (!text || !mBackingDrawn || mFocusDepth > 0 || mPainting || !isVisible()) {
        drawing();
        update(area);
        return;
    }
    {
        QPainter painter(&GetBackingImage(*this));
        painter.setClipRect(area);
        ApplyZoom(painter, *text);
        mEnginePort->SetPainter(&painter, height());
        ++mFocusDepth;
        {
            const KVFolioUtils::ExternalDrawingScope external(text->GetEngineRef());
            drawing();
        }
        --mFocusDepth;
        mEnginePort->SetPainter(nullptr, 0);
    }
    mDrawnAhead += area;
    update(area);
}

bool KMFolioTextView::IsFocused() const {
    return mPainting || mFocusDepth > 0;
}

// ---- Bounds, focus and window ------------------------------------------------------------------

void KMFolioTextView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The text compares a new surface's bounds with the shown one's.
    mSurface.reset();
    mBackingDrawn = false;
    UpdateVisibleRect();
}

void KMFolioTextView::UpdateVisibleRect() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const KVGenericRect<int> bounds = ToRect(rect());
    KVGenericPoint<int> position = mDisplayPane->GetScrollPosition();
    if (bounds.width >= text->GetViewRect().width && position.x != 0) {
        position.x = 0;
        mDisplayPane->SetScrollPosition(position);
    }
    text->SetScrollPosition(position);
    mDisplayPane->UpdateDisplay();
    text->SetVisibleRect(bounds);
}

void KMFolioTextView::SyncToDisplay() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const KVGenericPoint<int> position = mDisplayPane->GetScrollPosition();
    if (text->GetScrollPosition() == position) return;
    if (!IsFirstResponder())
        KVNotificationCenter::GetInstance().PostNotification(
            kSwitchDocumentPane, static_cast<const KVDisplayPane*>(mDisplayPane.get())->GetSubjectSender());
    text->SetScrollPosition(position);
}

void KMFolioTextView::KeepSelection(const KVGenericRange<int>& range) {
    if (KVFolioText* text = GetFolioText()) text->SetSelection(KVRangeSpec(range), false);
}

void KMFolioTextView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (window()->isVisible()) Activate();
}

void KMFolioTextView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    Deactivate();
}

void KMFolioTextView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !GetFolioText()) return;
    if (IsFirstResponder()) {
        Activate();
    } else if (!window()->isActiveWindow()) {
        const bool locked = LockFocus();
        GetFolioText()->SetActive(false);
        if (locked) UnlockFocus();
        update();
    }
}

void KMFolioTextView::Activate() {
    if (!GetFolioText()) return;
    const bool locked = LockFocus();
    mDisplayPane->Activate();
    if (locked) UnlockFocus();
}

// The pane keeps the selection while the view is inactive and gives it back on activation.
void KMFolioTextView::Deactivate() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    {
        const bool locked = LockFocus();
        mDisplayPane->RememberSelection();
        text->SetActive(false);
        if (locked) UnlockFocus();
    }
    KVNotificationCenter::GetInstance().PostNotification(
        KMFolioTextPP::kPaneDeactivated,
        static_cast<const KVDisplayPane*>(mDisplayPane.get())->GetSubjectSender());
    text->SetPaintSurface(KVPaintSurface(), false);
    text->SetPane(static_cast<KVDisplayPane*>(nullptr));
}

// ---- Keys and mouse ----------------------------------------------------------------------------

void KMFolioTextView::keyPressEvent(QKeyEvent* event) {
    KMKeyTranslator::TrackKeyHeld(*event);
    if (!mDisplayPane || !mDisplayPane->HandleKey(KMKeyTranslator::TranslateKey(*event), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void KMFolioTextView::keyReleaseEvent(QKeyEvent* event) {
    KMKeyTranslator::TrackKeyHeld(*event);
    QWidget::keyReleaseEvent(event);
}

// Tab and Backtab are keys of the text, not focus moves.
bool KMFolioTextView::focusNextPrevChild(bool) {
    return false;
}
