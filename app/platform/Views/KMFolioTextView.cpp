#include "app/platform/Views/KMFolioTextView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "Common/Core/KVClock.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Events/KVKey.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "app/Views/KVInsertedText.h"
#include "app/platform/Views/KMFolioCaretView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "platform/Events/KMKeyTranslator.h"
#include "platform/Fonts/KMLanguageUtils.h"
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
    setAttribute(Qt::WA_InputMethodEnabled);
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
        // Drops of the types of GetDropTypes (KMFolioTextViewDragDrop.cpp).
        setAcceptDrops(true);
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

void KMFolioTextView::LogUnfocusedInput(const char* inactiveWindowLog, const char* unfocusedLog) const {
    if (!window()->isActiveWindow()) KVLogStream::Log(inactiveWindowLog);
    if (window()->focusWidget() != this) KVLogStream::Log(unfocusedLog);
}

void KMFolioTextView::keyPressEvent(QKeyEvent* event) {
    KMKeyTranslator::TrackKeyHeld(*event);
    LogUnfocusedInput(kKeyInNonKeyWindowLog, kKeyInNonFocusedViewLog);
    if (!mDisplayPane) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key without characters (a modifier pressed alone, a dead key) is no key of the text: the
    // text would take it as a typing step, ending the typing run and dropping the redo history.
    const KVKey key = KMKeyTranslator::TranslateKey(*event);
    if (key.IsCharacterKey() && key.GetCharacters().empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (mDisplayPane->HandleKey(key, event->modifiers())) return;
    if (!RunUndoKey(*event) && !RunZoomKey(*event)) QWidget::keyPressEvent(event);
}

// Ctrl+"=" on the keypad is taken and does nothing.
bool KMFolioTextView::RunZoomKey(const QKeyEvent& event) {
    if (!event.modifiers().testFlag(Qt::ControlModifier) || event.text().isEmpty()) return false;
    const QChar first = event.text().front();
    if (first == u'+' || (first == u'=' && !event.modifiers().testFlag(Qt::KeypadModifier))) {
        emit ZoomInRequested();
    } else if (first == u'-') {
        emit ZoomOutRequested();
    } else if (first != u'=') {
        return false;
    }
    return true;
}

// Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, or the platform's own keys) that the text did not take
// undo and redo the text's history.
bool KMFolioTextView::RunUndoKey(const QKeyEvent& event) {
    const bool undo = event.matches(QKeySequence::Undo);
    const bool redo = !undo && (event.matches(QKeySequence::Redo) ||
                                event.keyCombination() ==
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    if (!undo && !redo) return false;
    mDisplayPane->RunUndo(undo ? KMFolioTextPP::UndoStep::kUndo : KMFolioTextPP::UndoStep::kRedo);
    return true;
}

void KMFolioTextView::keyReleaseEvent(QKeyEvent* event) {
    KMKeyTranslator::TrackKeyHeld(*event);
    QWidget::keyReleaseEvent(event);
}

// An input method commits finished text only (the view shows no composition); its replacement
// range, relative to the caret, is replaced exactly: an empty range keeps the text around the
// caret, a longer one goes entirely.
void KMFolioTextView::inputMethodEvent(QInputMethodEvent* event) {
    if (!mDisplayPane || !GetFolioText()) {
        event->ignore();
        return;
    }
    LogUnfocusedInput(kTextInNonKeyWindowLog, kTextInNonFocusedViewLog);
    const bool replacing = SelectReplacement(event->replacementStart(), event->replacementLength());
    const std::string commit = event->commitString().toStdString();
    if (!commit.empty()) {
        InsertText(commit);
    } else if (replacing) {
        mDisplayPane->DeleteSelection();
        mDisplayPane->RedrawCaret();
    }
    event->accept();
}

bool KMFolioTextView::SelectReplacement(int start, int length) {
    if (length <= 0) return false;
    KVFolioText& text = *GetFolioText();
    const int caret = text.GetSelection().start;
    const int size = text.GetTextLength();
    const int from = std::clamp(caret + start, 0, size);
    const int to = std::clamp(caret + start + length, from, size);
    if (from == to) return false;
    KeepSelection({from, to});
    return true;
}

void KMFolioTextView::InsertText(const std::string& textUTF8) {
    KVFolioText* text = GetFolioText();
    if (!mDisplayPane || !text) return;
    if (textUTF8 == "\n\n") {
        mDisplayPane->HandleKey(KVKey(KVKey::kEnter), Qt::NoModifier);
        return;
    }
    const int start = text->GetSelection().start;
    const KVInsertedText::Place place{
        start >= 1 ? text->GetCharacterAt(start - 1) : u'\0',
        start >= 2 ? text->GetCharacterAt(start - 2) : u'\0',
        KVAbstractSingleton<KMLanguageUtils>::GetInstance().GetKeyboardLanguage() ==
            KVLanguageUtils::kEnglish,
        GetCurrentElementType()};
    const KVInsertedText::Spoken spoken =
        ShouldProcessSpokenText() ? KVInsertedText::Spoken::kOn : KVInsertedText::Spoken::kOff;
    const std::string fitted = KVInsertedText::Fit(textUTF8, spoken, place);
    if (!fitted.empty()) mDisplayPane->HandleKey(KVKey(fitted), Qt::NoModifier);
}

bool KMFolioTextView::ShouldProcessSpokenText() {
    bool on = true;
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().GetBool(kUseSpeechCommands, on);
    return on;
}

QVariant KMFolioTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle: {
            KVFolioText* text = GetFolioText();
            if (!text) return QRect();
            const KVGenericRect<int> caret = text->GetCaretRect(KVRangeSpec(text->GetSelection().start));
            return QRect(caret.x, caret.y, caret.width, caret.height);
        }
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
            return 0;
        case Qt::ImSurroundingText:
        case Qt::ImCurrentSelection:
            return QString();
        default:
            return QWidget::inputMethodQuery(query);
    }
}

// Tab and Backtab are keys of the text, not focus moves.
bool KMFolioTextView::focusNextPrevChild(bool) {
    return false;
}
