/*
 * Runs a folio text edit inside a QWidget by drawing the text into a backing image and painting
 * the widget from that. Refresh marks the image stale and asks for a repaint; Paint redraws a
 * stale or wrongly sized image through DrawBacking, then copies the exposed part. Perform is the
 * exception: it draws the caret's tick straight into a current image. The engine reaches either
 * picture through mEnginePort, which is given a painter just for the length of the drawing.
 */
#include "app/platform/Views/KMQtFolioTextEdit.h"

#include <QPainter>

#include <utility>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "engine/draw/TECaret.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMWidgetPaintSurface.h"

namespace {

constexpr char16_t kEscapeCharacter = 27;
constexpr char16_t kTabCharacter = 9;
// The engine's caret verb that draws the caret when it is shown, changing nothing.
constexpr std::int64_t kRedrawShownCaretVerb = 7;

}  // namespace

KMQtFolioTextEdit::KMQtFolioTextEdit(QWidget* view, KVUndoMgr* undoMgr)
    : KMQtFolioTextEdit(view, std::make_shared<KVFolioText>(undoMgr)) {}

KMQtFolioTextEdit::KMQtFolioTextEdit(QWidget* view, std::shared_ptr<KVFolioText> text)
    : KVFolioTextEdit(std::move(text)), mView(view), mEnginePort(std::make_unique<KMWidgetEnginePort>()) {
    SetKeyHandlerFactory(
        std::make_unique<KVKeyHandlerFactory>(std::make_unique<KMNavigationKeyHandlerFactory>()));
}

KMQtFolioTextEdit::~KMQtFolioTextEdit() {
    // The text may outlive the edit; the surface's engine port goes with it.
    GetFolioText().SetPaintSurface(KVPaintSurface());
}

KVGenericRect<int> KMQtFolioTextEdit::GetViewBounds() {
    if (!mView) return {};
    return {0, 0, mView->width(), mView->height()};
}

// The left and top insets count twice in the size: with left 4 and right 6, bounds of x 0 and
// width 100 give x 4 and width 86, which leaves 10 free on the right.
KVGenericRect<int> KMQtFolioTextEdit::TextRectFromBounds(const KVGenericRect<int>& bounds) const {
    const Insets& inset = GetInsets();
    return {bounds.x + inset.left, bounds.y + inset.top, bounds.width - inset.right - 2 * inset.left,
            bounds.height - inset.bottom - 2 * inset.top};
}

int KMQtFolioTextEdit::MeasureTextWidth(const KVString& text) {
    if (text.IsEmpty()) return 0;
    const KVGraphics graphics(std::make_unique<KMGraphicsImp>());
    // Measured in the font at the text's start, whatever fonts follow.
    return graphics.MeasureText(text, GetFolioText().GetFontDesc(KVRangeSpec(0))).x;
}

// The frame passed in is not used, since GetViewBounds reads the size from the widget itself.
void KMQtFolioTextEdit::PlaceInFrame(const KVGenericRect<int>&, Redraw redraw) {
    FrameChanged();
    if (redraw == Redraw::kYes) Refresh();
}

// Shifts the point by the left and top insets: with insets 4 and 2, (10, 10) becomes (14, 12).
KVGenericPoint<int> KMQtFolioTextEdit::ConvertPoint(const KVGenericPoint<int>& point) {
    const KVGenericRect<int> moved = TextRectFromBounds({point.x, point.y, 0, 0});
    return {moved.x, moved.y};
}

void KMQtFolioTextEdit::Refresh() {
    mBackingStale = true;
    if (mView) mView->update();
}

bool KMQtFolioTextEdit::HasFocus() {
    return mView && mView->hasFocus() && mView->window()->isActiveWindow();
}

KVPaintSurface KMQtFolioTextEdit::GetPaintSurface() {
    // Without a widget the caller still gets a surface, an offscreen one with empty bounds.
    if (!mView) return KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(KVGenericRect<int>{}));
    return KVPaintSurface(
        std::make_unique<KMWidgetPaintSurface>(*mView, KVGenericPoint<int>{}, mEnginePort.get()));
}

void KMQtFolioTextEdit::Perform() {
    if (!HasFocus()) return;
    // A stale or wrongly sized image gets no painter; it stays stale, and the next Paint draws it
    // whole.
    const bool drawn = !mBackingStale && mBacking.size() == BackingSize();
    {
        // The tick draws the caret's new state into the picture the widget shows; drawing the
        // whole text again would show the caret anew and restart its blink.
        std::unique_ptr<QPainter> painter = drawn ? std::make_unique<QPainter>(&mBacking) : nullptr;
        AttachPaintSurface();
        mEnginePort->SetPainter(painter.get(), mView->height());
        {
            const KVFolioUtils::ExternalDrawingScope external(GetFolioText().GetEngineRef());
            const KVTextUpdateScope batch(GetFolioText(), false);
            KVTextPane::Perform();
        }
        // The scopes above have closed by now, while the port still had its painter; it must let
        // go before the painter is destroyed at the end of this block.
        mEnginePort->SetPainter(nullptr, 0);
    }
    // Not Refresh, which would mark the image stale and have the whole text drawn again.
    mView->update();
}

void KMQtFolioTextEdit::TakeFocus() {
    if (!mView) return;
    mView->window()->activateWindow();
    if (!mView->hasFocus()) mView->setFocus(Qt::OtherFocusReason);
}

void KMQtFolioTextEdit::TextChanged() {
    KVFolioTextEdit::TextChanged();
    Refresh();
}

KVMouseListener* KMQtFolioTextEdit::MouseDown(KVMouseEvent& event) {
    AttachPaintSurface();
    KVMouseListener* taken = KVFolioTextEdit::MouseDown(event);
    Refresh();
    return taken;
}

void KMQtFolioTextEdit::MouseUp(KVMouseEvent& event) {
    KVFolioTextEdit::MouseUp(event);
    Refresh();
}

void KMQtFolioTextEdit::KeyDown(const KVKeyEvent& event) {
    const KVKey& key = event.GetKey();
    // Tested ahead of the command check below, so arrow and page keys navigate with the command
    // key down as well.
    if (key.IsPageNavigationKey() || key.IsArrowKey()) {
        HandleNavigation(event);
        Refresh();
        return;
    }
    const char16_t character = key.GetCharacter();
    if (character == kEscapeCharacter) {
        HandleEscape();
        return;
    }
    if (character == kTabCharacter) {
        HandleTab(event.IsShiftDown() ? KVFolioTextEditOwner::Direction::kPrevious
                                      : KVFolioTextEditOwner::Direction::kNext);
        return;
    }
    // Other command combinations are dropped here and never typed into the text.
    if (event.IsCommandDown()) return;
    AttachPaintSurface();
    TypeKey(event);
    Refresh();
}

void KMQtFolioTextEdit::Paint(QPainter& painter, const QRect& area) {
    if (!mView) return;
    if (mBackingStale || mBacking.size() != BackingSize()) DrawBacking();
    // The source rectangle is in image pixels: at a device pixel ratio of 2, an area at (10, 5)
    // sized 20 by 10 is read from (20, 10) sized 40 by 20.
    painter.drawImage(
        area, mBacking,
        QRectF(area.topLeft() * mBacking.devicePixelRatio(), area.size() * mBacking.devicePixelRatio()));
}

QSize KMQtFolioTextEdit::BackingSize() const {
    return mView ? mView->size() * mView->devicePixelRatio() : QSize();
}

void KMQtFolioTextEdit::DrawBacking() {
    mBacking = QImage(BackingSize(), QImage::Format_ARGB32_Premultiplied);
    mBacking.setDevicePixelRatio(mView->devicePixelRatio());
    mBacking.fill(mView->palette().color(QPalette::Base));
    // Cleared before the drawing, so a Refresh that arrives during it marks the image stale again
    // and is not lost.
    mBackingStale = false;
    QPainter painter(&mBacking);
    KVFolioText& text = GetFolioText();
    const KVFolioUtils::ExternalDrawingScope external(text.GetEngineRef());
    const StSetDisplayPane pane(text, this);
    KVGraphics graphics(std::make_unique<KMGraphicsImp>(painter, GetViewBounds()));
    Draw(graphics, Background::kYes);
    if (!HasFocus()) return;
    // The text's drawing leaves the caret out: the engine draws it when it is shown, through
    // the surface's port, which holds this painter meanwhile.
    AttachPaintSurface();
    // The painter is a local of this method, so the port is reset to null before returning.
    mEnginePort->SetPainter(&painter, mView->height());
    TextEngine::DrawCaret(text.GetEngineRef(), kRedrawShownCaretVerb);
    mEnginePort->SetPainter(nullptr, 0);
}
