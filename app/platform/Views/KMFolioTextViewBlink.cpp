// The caret's blink in the view: the blink's step painted alone, the blink that only flips the
// caret while nothing moved, and the pictures of the text under the caret a blink's paint puts back.
#include "app/platform/Views/KMFolioTextView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Tokens/KVCommandTarget.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMScopedFlag.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TECaret.h"
#include "engine/layout/TEPageTable.h"

namespace {

// The widest damage a blink's paint has: the caret's rectangle with a pixel around it.
constexpr int kWidestBlink = 16;

// The surface a painter paints, when it is an image whose pixels the view's map to one for one
// or by a whole factor: the window's backing store.
const QImage* PaintedImage(const QPainter& painter, const QTransform& toDevice) {
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22() ||
        std::floor(toDevice.m11()) != toDevice.m11() || toDevice.m11() < 1)
        return nullptr;
    QPaintEngine* engine = painter.paintEngine();
    return engine ? dynamic_cast<const QImage*>(engine->paintDevice()) : nullptr;
}

// The painted surface's pixels of the area (view pixels), which the transform maps to the
// surface's, at the surface's resolution.
std::optional<QImage> SurfacePixels(const QPainter& painter, const QRect& area, const QTransform& toDevice) {
    const QImage* surface = PaintedImage(painter, toDevice);
    if (!surface) return std::nullopt;
    const QRect onSurface = toDevice.mapRect(QRectF(area)).toAlignedRect();
    if (!surface->rect().contains(onSurface)) return std::nullopt;
    QImage picture = surface->copy(onSurface);
    picture.setDevicePixelRatio(toDevice.m11());
    return picture;
}

// The caret-shown state the text's drawing of the selection follows.
bool CaretShowsIn(KVFolioText& text) {
    return TextEngine::IsCaretShown(text.GetEngineRef()) != 0;
}

}  // namespace

// The blink's paint is told apart from any other by the step that asks for it, not by its shape:
// everything waiting is painted before the step, and the step's own paint follows it at once, so
// the region it draws is what the step damaged, and the step changed nothing of the text, the
// selection, the scroll or the zoom.
void KMFolioTextView::PaintBlinkStep(const std::function<void()>& step) {
    KVFolioText* text = GetFolioText();
    if (!text || !isVisible() || !window()->isVisible()) {
        step();
        return;
    }
    PaintWaiting();
    const BlinkInputs before = BlinkInputsNow();
    const ShownSelection shownBefore = mShownSelection;
    step();
    text = GetFolioText();
    if (!text) return;
    const BlinkInputs after = BlinkInputsNow();
    RecordBlink(shownBefore);
    const StFlag blink(mBlinkPaint);
    mBlinkPaint = before.SameTextAs(after) && before.shown != after.shown && after.selection.IsEmpty();
    PaintWaiting();
}

// A blink that only flips the caret paints its rectangle in the same two steps as a blink's step:
// what the window had waiting first, then the caret's rectangle alone.
bool KMFolioTextView::BlinkAlone() {
    KVFolioText* text = GetFolioText();
    if (!mLastBlink || !text || !isVisible() || !window()->isVisible() || !IsAsLastBlinkLeft(*text))
        return false;
    const std::int64_t blink = TextEngine::BlinkCaretUndrawn(text->GetEngineRef());
    if (blink == TextEngine::kBlinkNeedsDrawing) return false;
    if (blink == TextEngine::kBlinkNotDue) return true;
    ++mRepaintStats.aloneBlinks;
    const bool shows = CaretShowsIn(*text);
    mLastBlink->inputs.shown = shows;
    PaintWaiting();
    ShownSelection shown = mLastBlink->showing;
    if (!shows) {
        shown.area = QRegion();
        shown.firstBox.reset();
    }
    shown.caretShown = shows ? 1 : 0;
    mShownSelection = shown;
    const StFlag blinkPaint(mBlinkPaint);
    update(ShownSelection::InPixels(mLastBlink->showing.area, mLastBlink->showing.scale) & rect());
    PaintWaiting();
    return true;
}

KMFolioTextView::BlinkInputs KMFolioTextView::BlinkInputsNow() {
    KVFolioText& text = *GetFolioText();
    return {TextEngine::GetChangeCount(text.GetEngineRef()),
            text.GetSelection(),
            mDisplayPane->GetScrollPosition(),
            text.GetDisplayZoom(),
            text.IsActive(),
            TextEngine::IsCaretShown(text.GetEngineRef()) != 0};
}

// The caret's place is read from the selection as the step's follow left it showing, or, when the
// step hid the caret, as the follow before it left it showing over the same text.
void KMFolioTextView::RecordBlink(const ShownSelection& before) {
    mLastBlink.reset();
    KVFolioText* text = GetFolioText();
    if (!text || !IsShownSelectionCurrent(mShownSelection) || mShownSelection.highlight) return;
    const ShownSelection& after = mShownSelection;
    const bool sameText = before.mark == after.mark && before.selection == after.selection &&
                          before.scroll == after.scroll && before.zoom == after.zoom &&
                          before.active == after.active && before.scale == after.scale && !before.highlight;
    const ShownSelection* showing = after.caretShown == 1                ? &after
                                    : sameText && before.caretShown == 1 ? &before
                                                                         : nullptr;
    if (!showing || showing->area.isEmpty() || showing->area.rectCount() != 1) return;
    const TextEngine::MemoryRef engine = text->GetEngineRef();
    mLastBlink = LastBlink{BlinkInputsNow(), TextEngine::GetLayoutStamp(engine),
                           TextEngine::GetChangeMark(engine), size(), *showing};
}

// Nothing the caret's rectangle or the picture under it depends on moved: the text, its layout,
// the selection, the scroll, the zoom, the activation, the view's size, and the caret shows as
// the last blink left it; the text draws on this view.
bool KMFolioTextView::IsAsLastBlinkLeft(KVFolioText& text) {
    const LastBlink& last = *mLastBlink;
    const BlinkInputs now = BlinkInputsNow();
    const TextEngine::MemoryRef engine = text.GetEngineRef();
    return now.SameTextAs(last.inputs) && now.shown == last.inputs.shown && size() == last.size &&
           TextEngine::GetLayoutStamp(engine) == last.layout &&
           TextEngine::GetChangeMark(engine) == last.mark && text.GetScrollPosition() == now.scroll &&
           static_cast<KVTextInterface&>(text).GetPaintSurface().GetImp() == GetPaintSurface().GetImp();
}

void KMFolioTextView::PaintWaiting() {
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window(), &request);
}

KMFolioTextView::UnderCaretUse KMFolioTextView::UnderCaretUseFor(const QRegion& region,
                                                                 const QPainter& painter) {
    const QRect area = region.boundingRect();
    const bool blink = mBlinkPaint && region.rectCount() == 1 && area.width() <= kWidestBlink;
    if (mUnderCaret && blink) {
        const UnderCaret& kept = *mUnderCaret;
        const QImage* surface = PaintedImage(painter, painter.deviceTransform());
        if (kept.area == area && kept.toDevice == painter.deviceTransform() && surface &&
            surface->format() == kept.picture.format() && kept.size == size() &&
            kept.scroll == mDisplayPane->GetScrollPosition() && kept.zoom == GetFolioText()->GetDisplayZoom())
            return UnderCaretUse::kPut;
    }
    if (mUnderCaret && (blink || region.intersects(mUnderCaret->area) || mUnderCaret->size != size()))
        mUnderCaret.reset();
    return blink ? UnderCaretUse::kTake : UnderCaretUse::kNone;
}

void KMFolioTextView::TakeUnderCaret(const QPainter& painter, const QRect& area, const QTransform& toDevice) {
    std::optional<QImage> picture = SurfacePixels(painter, area, toDevice);
    if (!picture) return;
    mUnderCaret = UnderCaret{area,
                             toDevice,
                             std::move(*picture),
                             mDisplayPane->GetScrollPosition(),
                             size(),
                             GetFolioText()->GetDisplayZoom(),
                             std::nullopt};
}

// The picture is put back whole when it shows the area as the caret's showing now asks: without
// the caret while it is hidden, with it once a blink's paint has drawn it there.
KMFolioTextView::UnderCaretPut KMFolioTextView::PutUnderCaret(QPainter& painter, const QRect& area) {
    if (mUnderCaretUse != UnderCaretUse::kPut || !mUnderCaret || mUnderCaret->area != area)
        return UnderCaretPut::kNone;
    const bool shows = CaretShowsIn(*GetFolioText());
    const bool whole = !shows || mUnderCaret->withCaret;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), shows && whole ? *mUnderCaret->withCaret : mUnderCaret->picture);
    painter.restore();
    return whole ? UnderCaretPut::kWhole : UnderCaretPut::kText;
}

void KMFolioTextView::TakeOverCaret(const QPainter& painter, const QRect& area, const QTransform& toDevice) {
    if (!mUnderCaret || mUnderCaret->area != area || mUnderCaret->withCaret || !CaretShowsIn(*GetFolioText()))
        return;
    mUnderCaret->withCaret = SurfacePixels(painter, area, toDevice);
}

// Other writers' marks over the text are drawn by the text's command delegate: a text that has
// one is left to the whole paint.
bool KMFolioTextView::PaintBlinkFromPictures(const QRegion& region) {
    KVFolioText* text = GetFolioText();
    if (!mUnderCaret || region.rectCount() != 1 || region.boundingRect() != mUnderCaret->area) return false;
    if (CaretShowsIn(*text) && !mUnderCaret->withCaret) return false;
    if (auto* target = dynamic_cast<KVCommandTarget*>(text); target && target->GetCommandDelegate())
        return false;
    QPainter painter(this);
    mUnderCaretUse = UnderCaretUseFor(region, painter);
    if (mUnderCaretUse != UnderCaretUse::kPut) {
        mUnderCaretUse = UnderCaretUse::kNone;
        return false;
    }
    ++mRepaintStats.keptBlinks;
    PutUnderCaret(painter, mUnderCaret->area);
    mUnderCaretUse = UnderCaretUse::kNone;
    mDisplayPane->DrawGuide(painter);
    return true;
}
