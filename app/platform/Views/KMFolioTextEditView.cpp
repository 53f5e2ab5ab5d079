/*
 * Wraps a KMQtFolioTextEdit in a Qt widget by turning Qt events into calls on it. Keys and mouse
 * events are first converted to the program's own event types; a left press sets mPressed, and
 * moves and releases are passed on only while it is set. Menu commands, wheel steps and committed
 * input method text attach the edit's paint surface, act on the text and then refresh. Focus
 * changes decide whether the edit begins, suspends or ends its focus. Colours come from the
 * current theme through RefreshTheme.
 */
#include "app/platform/Views/KMFolioTextEditView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QPen>
#include <QShowEvent>
#include <QWheelEvent>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVContextMenu.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Colors/KMThemeObserver.h"
#include "app/platform/Views/KMQtFolioTextEdit.h"
#include "platform/Events/KMKeyTranslator.h"
#include "platform/Graphics/KMColor.h"
#include "platform/UI/KMContextMenuImp.h"

namespace {

constexpr std::int32_t kCutCommand = KVCommandIDs::kCut;
constexpr std::int32_t kCopyCommand = KVCommandIDs::kCopy;
constexpr std::int32_t kPasteCommand = KVCommandIDs::kPaste;
// The text display's scroll verbs for one line up and one line down.
constexpr int kNoScroll = 0;
constexpr int kLineUp = 2;
constexpr int kLineDown = 1;
constexpr int kWheelNotch = 120;

void Post(const char* name, const void* sender = nullptr) {
    KVNotificationCenter::GetInstance().PostNotification(name, sender);
}

}  // namespace

KMFolioTextEditView::KMFolioTextEditView(QWidget* parent, KVUndoMgr* undoMgr)
    : QWidget(parent), mEdit(std::make_unique<KMQtFolioTextEdit>(this, undoMgr)) {
    Init();
}

KMFolioTextEditView::KMFolioTextEditView(QWidget* parent, std::shared_ptr<KVFolioText> text)
    : QWidget(parent), mEdit(std::make_unique<KMQtFolioTextEdit>(this, std::move(text))) {
    Init();
}

// Shared by both constructors, which differ only in how the edit gets its text. The opaque
// attribute means Qt does not clear the background before a paint event, so the edit has to fill
// each area it is asked to paint. Without the input method attribute no composed text would
// arrive.
void KMFolioTextEditView::Init() {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    mEdit->SetInset(5);
    // The callback uses mEdit through this. The observer is declared after mEdit and so is
    // destroyed before it, which keeps the callback from finding the edit gone.
    mThemeObserver = std::make_unique<KMThemeObserver>([this] {
        if (mFollowsTheme) RefreshTheme();
    });
}

void KMFolioTextEditView::SetEnableFocusRing(bool enable) {
    mEnableFocusRing = enable;
    update();
}

// Defined here because the edit and the theme observer are only forward declared in the header,
// and their unique_ptr members need the complete types to delete them.
KMFolioTextEditView::~KMFolioTextEditView() = default;

void KMFolioTextEditView::RefreshTheme() {
    KVFolioText& text = mEdit->GetFolioText();
    const KVThemes& themes = KVThemes::GetThemes();
    const KVColor background = themes.GetColor(&text, "PageColor");
    text.SetForegroundColor(themes.GetColor(&text, "TextColor"));
    text.SetBackgroundColor(background);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, KMColor::ToQColor(background));
    setPalette(colors);
    // Also set when a theme change arrives before the first show, in which case showEvent has
    // nothing left to do.
    mThemeApplied = true;
    mEdit->Refresh();
}

void KMFolioTextEditView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mFollowsTheme && !mThemeApplied) RefreshTheme();
}

void KMFolioTextEditView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The text is painted first, one call for each damaged rectangle, so that the focus ring ends
    // up on top of it.
    for (const QRect& area : event->region()) mEdit->Paint(painter, area);
    if (!mEnableFocusRing || !hasFocus()) return;
    QPen ring(palette().color(QPalette::Highlight));
    ring.setWidth(2);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    // A pen of width 2 is centred on its path, so the path is inset by 1 to keep the whole stroke
    // inside the widget: at a width of 100 the left edge runs along 1 and covers 0 to 2, the right
    // edge along 99 and covers 98 to 100.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void KMFolioTextEditView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mEdit->FrameChanged();
}

void KMFolioTextEditView::keyPressEvent(QKeyEvent* event) {
    mEdit->KeyDown(KMKeyTranslator::TranslateKeyEvent(*event));
    // Accepted whatever the edit made of the key, so that keys do not travel on to the parent
    // widget.
    event->accept();
}

KVMouseEvent KMFolioTextEditView::MakeMouseEvent(const QMouseEvent& event, int clickCount) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QPoint at = event.position().toPoint();
    return KVMouseEvent(modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
                        modifiers.testFlag(Qt::ShiftModifier), KVClock::Now(), clickCount, {at.x(), at.y()},
                        event.button() == Qt::RightButton);
}

void KMFolioTextEditView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int count = mClicks.Press(event->timestamp(), event->position().toPoint(), event->button());
    // The focus comes before the click is handed over: in an active window focusInEvent runs
    // within this call, so BeginFocus has been done before MouseDown sets the selection.
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    KVMouseEvent down = MakeMouseEvent(*event, count);
    mEdit->MouseDown(down);
    mPressed = true;
}

// Qt sends this in place of the second press of a double click, so it has to start a press as
// mousePressEvent does. The focus was already taken by the first press.
void KMFolioTextEditView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int count = mClicks.DoubleClick(event->timestamp(), event->position().toPoint(), event->button());
    KVMouseEvent down = MakeMouseEvent(*event, count);
    mEdit->MouseDown(down);
    mPressed = true;
}

void KMFolioTextEditView::mouseMoveEvent(QMouseEvent* event) {
    if (!mPressed) return;
    // A move has no click count of its own and carries the count of the press that began it.
    KVMouseEvent drag = MakeMouseEvent(*event, mClicks.GetCount());
    mEdit->MouseDragged(drag);
    mEdit->Refresh();
}

void KMFolioTextEditView::mouseReleaseEvent(QMouseEvent* event) {
    if (!mPressed || event->button() != Qt::LeftButton) return;
    mPressed = false;
    KVMouseEvent up = MakeMouseEvent(*event, mClicks.GetCount());
    mEdit->MouseUp(up);
}

void KMFolioTextEditView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    mEdit->BeginFocus();
    mEdit->Refresh();
    // The window coming back to the front gives back the focus the view kept meanwhile.
    if (mPostsFocusNotifications && event->reason() != Qt::ActiveWindowFocusReason) Post(kControlGainedFocus);
}

void KMFolioTextEditView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // A window going to the back keeps its focus view: the editing goes on when it returns.
    const bool leaving = mPostsFocusNotifications && event->reason() != Qt::ActiveWindowFocusReason;
    // Owners read the text at kDidEndEditing, so it is posted while the selection is still there;
    // kControlLostFocus follows once the edit has settled and been refreshed. The other branch is
    // taken when the window goes to the back, and at each loss of focus while
    // mPostsFocusNotifications is off.
    if (leaving) {
        Post(kDidEndEditing, this);
        mEdit->EndFocus();
    } else {
        mEdit->SuspendFocus();
    }
    mEdit->Refresh();
    if (leaving) Post(kControlLostFocus);
}

KVContextMenuItem::ItemList KMFolioTextEditView::GetContextMenuItems() const {
    const bool selection = mEdit->HasSelectedText();
    const bool canPaste = KVClipboard::HasData(KVClipboardType::GetPlainTextType());
    return {
        std::make_shared<KVContextMenuItem>(" Cut", kCutCommand, selection, false),
        std::make_shared<KVContextMenuItem>(" Copy", kCopyCommand, selection, false),
        std::make_shared<KVContextMenuItem>(" Paste", kPasteCommand, canPaste, false),
    };
}

void KMFolioTextEditView::ExecuteCommand(std::int32_t commandID) {
    // The menu's result is passed in unchecked, so this test is what drops a choice that is not
    // one of the three commands.
    if (commandID != kCutCommand && commandID != kCopyCommand && commandID != kPasteCommand) return;
    mEdit->AttachPaintSurface();
    mEdit->DoCommand(commandID);
    mEdit->Refresh();
}

void KMFolioTextEditView::contextMenuEvent(QContextMenuEvent* event) {
    if (!isEnabled()) return;
    event->accept();
    activateWindow();
    if (!hasFocus()) setFocus(Qt::PopupFocusReason);
    QWidget* content = KMContextMenuImp::ContentWidget();
    // The menu takes its point in the content widget's coordinates; without a content widget,
    // those of this view's window are used.
    const QPoint point =
        content ? content->mapFromGlobal(mapToGlobal(event->pos())) : mapTo(window(), event->pos());
    KVContextMenuItem chosen;
    {
        // The scope destroys the menu before the command runs.
        KVContextMenu menu;
        chosen = menu.Show(GetContextMenuItems(), {point.x(), point.y()}, false);
    }
    ExecuteCommand(chosen.commandID);
}

void KMFolioTextEditView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    // Integer division drops anything under a full notch: 60 / 120 is 0 and nothing moves, while
    // -120 gives -1 and scrolls one line down.
    const int lines = event->angleDelta().y() / kWheelNotch;
    if (lines == 0) return;
    mEdit->AttachPaintSurface();
    mEdit->Scroll(kNoScroll, lines > 0 ? kLineUp : kLineDown);
    mEdit->Refresh();
}

void KMFolioTextEditView::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    // While a composition is still going on, the commit string is empty and the text stays as it
    // is.
    if (!isEnabled() || event->commitString().isEmpty()) return;
    KVFolioText& text = mEdit->GetFolioText();
    mEdit->AttachPaintSurface();
    // The text is typed directly, not through the edit's KeyDown, so scrolling to the selection
    // and announcing the change are done here.
    text.TypeText(KVString(event->commitString().toStdString()));
    text.ScrollToSelection();
    mEdit->Refresh();
    mEdit->AnnounceModified();
}

QVariant KMFolioTextEditView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled();
        case Qt::ImCursorRectangle: {
            const KVGenericRect<int> view = mEdit->GetFolioText().GetViewRect();
            return QRect(view.x, view.y, 1, 16);
        }
        default:
            return QWidget::inputMethodQuery(query);
    }
}

bool KMFolioTextEditView::focusNextPrevChild(bool) {
    // On false Qt moves no focus and hands the Tab key to keyPressEvent.
    return false;
}
