// The keys half of KMScenePaneWidget: the Edit menu's keys, the arrows that move the current scene,
// Delete, the focus and the context menu.
#include "app/platform/Panes/KMScenePaneWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/platform/Commands/KMMenuCommands.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "script/Panes/KVScenePane.h"
#include "script/Text/KVSPTextParts.h"

// Ctrl+Z and Ctrl+Shift+Z undo and redo the script's history through the window's Edit menu
// (validated there), else through the text's own history.
bool KMScenePaneWidget::RunUndoKey(const QKeyEvent& event) {
    const bool undo = event.matches(QKeySequence::Undo);
    const bool redo = !undo && (event.matches(QKeySequence::Redo) ||
                                event.keyCombination() ==
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    if (!undo && !redo) return false;
    const std::int32_t command = undo ? KMTextCommandIDs::kUndo : KMTextCommandIDs::kRedo;
    if (KMMenuCommands::PerformCommandWithID(command, true)) return true;
    KVSPText* text = mPane.GetText();
    KVUndoMgr* history = text ? KVSPTextParts::Of(*text).GetPagedText().GetUndoMgr() : nullptr;
    if (!history) return true;
    if (undo && history->CanUndo())
        history->Undo();
    else if (redo && history->CanRedo())
        history->Redo();
    return true;
}

// Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A cut, copy, paste and select scenes through the pane's own
// commands while the cards have the focus, as the window's Edit menu does for its active panel.
namespace {

// Ctrl and the letter only: the platform's other bindings of these commands (Shift+Delete for cut
// among them) are not the cards' (Shift+Delete clears nothing).
std::int32_t EditCommandOfKey(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return 0;
    switch (event.key()) {
        case Qt::Key_X:
            return KMTextCommandIDs::kCut;
        case Qt::Key_C:
            return KMTextCommandIDs::kCopy;
        case Qt::Key_V:
            return KMTextCommandIDs::kPaste;
        case Qt::Key_A:
            return KMTextCommandIDs::kSelectAll;
        default:
            return 0;
    }
}

}  // namespace

bool KMScenePaneWidget::RunEditKey(const QKeyEvent& event) {
    const std::int32_t command = EditCommandOfKey(event);
    if (command == 0) return false;
    // The pane's commands validate themselves (a disabled one does nothing); what the pane does not
    // take goes to the window's Edit menu.
    if (!mPane.ExecuteCommand(command)) KMMenuCommands::PerformCommandWithID(command, true);
    return true;
}

bool KMScenePaneWidget::event(QEvent* event) {
    // The edit keys are the cards' own while they have the focus, before any menu shortcut.
    if (event->type() == QEvent::ShortcutOverride && EditCommandOfKey(*static_cast<QKeyEvent*>(event)) != 0) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void KMScenePaneWidget::keyPressEvent(QKeyEvent* event) {
    if (RunUndoKey(*event) || RunEditKey(*event)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    using MoveKey = KVCollectionSelection::Move;
    switch (event->key()) {
        case Qt::Key_Left:
            if (mGrid) Move(MoveKey::kLeft, shift);
            break;
        case Qt::Key_Right:
            if (mGrid) Move(MoveKey::kRight, shift);
            break;
        case Qt::Key_Up:
            Move(MoveKey::kUp, shift);
            break;
        case Qt::Key_Down:
            Move(MoveKey::kDown, shift);
            break;
        // Home and End scroll to the first and the last scene; with Shift they select it.
        case Qt::Key_Home:
            if (shift)
                Move(MoveKey::kToBeginning, true);
            else
                verticalScrollBar()->setValue(0);
            break;
        case Qt::Key_End:
            if (shift)
                Move(MoveKey::kToEnd, true);
            else
                verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            break;
        case Qt::Key_PageUp:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Only a plain Delete or Backspace clears the selected scenes, as one command.
            if (modifiers == Qt::NoModifier) mPane.ExecuteCommand(KMTextCommandIDs::kClear);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    event->accept();
}

void KMScenePaneWidget::scrollContentsBy(int, int dy) {
    if (QWidget* editor = GetEditor()) editor->move(editor->pos() + QPoint(0, dy));
    viewport()->update();
}

void KMScenePaneWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // The navigator and the window take the cards as the pane the writer works in.
    KVNotificationCenter::GetInstance().PostNotification(kPaneActivated, mPane.GetSubjectSender());
}

void KMScenePaneWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void KMScenePaneWidget::contextMenuEvent(QContextMenuEvent* event) {
    const int index = IndexAt(ToContent(event->pos()));
    if (index >= 0 && !mSelection.IsSelected(index)) SelectOnly(index);
    const QPoint global = event->globalPos();
    const KVContextMenuItem chosen = mPane.ShowContextMenu({global.x(), global.y()});
    // What the pane does not run itself (Summary or Script text on the cards) is the window's, run
    // once the menu is gone, as its View menu item would be.
    if (const std::int32_t command = chosen.IsEmpty() ? 0 : chosen.commandID; command != 0)
        QMetaObject::invokeMethod(
            qApp, [command] { KMMenuCommands::PerformCommandWithID(command, true); }, Qt::QueuedConnection);
}
