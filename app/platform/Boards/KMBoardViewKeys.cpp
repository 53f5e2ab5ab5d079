// The keys half of KMBoardView: the Edit menu's keys, the zoom keys and the board's own keys
// (which never act while an item's text is edited), the zoom of the wheel and the pinch, and the
// scroll position the board keeps across the focus.
#include "app/platform/Boards/KMBoardView.h"

#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <cmath>

#include "Common/Events/KVKey.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Commands/KMMenuCommands.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Canvas/KVDisplayBoard.h"

namespace {

KVKey KeyOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return KVKey(KVKey::kDelete);
        case Qt::Key_Delete:
            return KVKey(KVKey::kFwdDelete);
        default:
            return KVKey(event.text().toStdString());
    }
}

}  // namespace

void KMBoardView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Z and Ctrl+Shift+Z reach the script's history through the window's Edit menu, as
    // they do from the script text and the scene panes.
    const bool undo = event->matches(QKeySequence::Undo);
    const bool redo = !undo && (event->matches(QKeySequence::Redo) ||
                                event->keyCombination() ==
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    if ((undo || redo) && !mPressed) {
        KMMenuCommands::PerformCommandWithID(undo ? KMTextCommandIDs::kUndo : KMTextCommandIDs::kRedo, true);
        SyncData(false);
        update();
        return;
    }
    // Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A likewise run the Edit menu's items, which act on the board.
    std::int32_t edit = 0;
    if (event->matches(QKeySequence::Cut))
        edit = KMTextCommandIDs::kCut;
    else if (event->matches(QKeySequence::Copy))
        edit = KMTextCommandIDs::kCopy;
    else if (event->matches(QKeySequence::Paste))
        edit = KMTextCommandIDs::kPaste;
    else if (event->matches(QKeySequence::SelectAll))
        edit = KMTextCommandIDs::kSelectAll;
    if (edit != 0 && !mPressed) {
        KMMenuCommands::PerformCommandWithID(edit, true);
        SyncData(false);
        update();
        return;
    }
    BoardKeyPress(*event);
}

void KMBoardView::BoardKeyPress(QKeyEvent& event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || mPressed) return;
    const bool command = event.modifiers() & Qt::ControlModifier;
    const QString text = event.text();
    if (text == QStringLiteral("+") || text == QStringLiteral("-") ||
        (text == QStringLiteral("=") && !(event.modifiers() & Qt::KeypadModifier))) {
        // Without Ctrl these keys do nothing on a board.
        if (command && text != QStringLiteral("-")) board->ZoomIn();
        if (command && text == QStringLiteral("-")) board->ZoomOut();
        event.accept();
        return;
    }
    // The rest of the keys change the board, which a writer without the editing role may not.
    if (!board->IsEditable()) return;
    if (command && (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Equal)) {
        board->ZoomIn();
        event.accept();
        return;
    }
    if (command && event.key() == Qt::Key_Minus) {
        board->ZoomOut();
        event.accept();
        return;
    }
    // Keys typed into an item's text never act on the board: typing must not delete cards.
    if (board->IsSelectedItemEditing() || (mEditor && mEditor->IsEditing())) {
        event.ignore();
        return;
    }
    board->KeyDown(KeyOf(event));
    board->KeyUp();
    event.accept();
    SyncData(false);
}

void KMBoardView::ZoomBy(double delta) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    const double z = board->GetZoomLevel();
    const double next = z + delta * z;
    if (std::isfinite(next)) board->SetZoomLevel(next);
}

void KMBoardView::wheelEvent(QWheelEvent* event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || !(event->modifiers() & Qt::ControlModifier) ||
        !dynamic_cast<KVBeatDisplayBoard*>(board.get())) {
        QWidget::wheelEvent(event);
        return;
    }
    const bool precise = !event->pixelDelta().isNull();
    double dy = precise ? event->pixelDelta().y() : event->angleDelta().y() / 120.0;
    if (event->inverted()) dy = -dy;
    if (dy != 0) ZoomBy(dy * (precise ? 0.01 : 0.05));
    event->accept();
}

bool KMBoardView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            bool disabled = false;
            if (KVPreferencesFactory::TryGetInstance())
                KVPreferences().GetBool(KVPreferenceNames::kTrackpadMagnificationDisabled, disabled);
            if (!disabled) ZoomBy(gesture->value());
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void KMBoardView::focusInEvent(QFocusEvent* event) {
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard()) board->SaveActiveScrollPosition();
    QWidget::focusInEvent(event);
}

void KMBoardView::focusOutEvent(QFocusEvent* event) {
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard()) board->SaveActiveScrollPosition();
    QWidget::focusOutEvent(event);
}
