// The pointer half of KMScenePaneWidget: the clicks that select scenes and open their fields, and
// the press that becomes a drag.
#include "app/platform/Panes/KMScenePaneWidget.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <cstdlib>

#include "script/Panes/KVScenePane.h"

namespace {

// The modifier keys as the selection reads them: Ctrl is the Command key of its rules.
unsigned ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? KVCollectionSelection::kShift : 0u) |
           (modifiers & Qt::ControlModifier ? KVCollectionSelection::kCommand : 0u);
}

}  // namespace

void KMScenePaneWidget::mousePressEvent(QMouseEvent* event) {
    EndEdit();
    setFocus(Qt::MouseFocusReason);
    mPressed = false;
    mReduceOnRelease = false;
    mEditOnRelease = Field::kNone;
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint content = ToContent(event->position().toPoint());
    const int index = IndexAt(content);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (index < 0) {
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) mPane.DeselectAllScenes();
        return;
    }
    const unsigned keys = ModifiersOf(modifiers);
    const std::vector<int> before = GetSelection();
    if (mSelection.PressAt(index, keys) == KVCollectionSelection::Press::kOnSelectedCell) {
        if (GetSelection().size() == 1)
            // A click (not a drag) on a field of the scene that is already selected alone edits it.
            mEditOnRelease = FieldAt(index, content);
        else
            // A press on a scene of a larger selection keeps it for a drag; a click selects it alone.
            mReduceOnRelease = true;
    }
    SelectionMayHaveChanged(before);
    mPressed = true;
    mPressModifiers = keys;
    mPressPoint = event->position().toPoint();
    mPressIndex = index;
    mDropIndex = GetCurrent() < 0 ? GetItemCount() : GetCurrent() + 1;
}

void KMScenePaneWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!mPressed || !(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint moved = event->position().toPoint() - mPressPoint;
    if (std::abs(moved.x()) <= kDragDistance && std::abs(moved.y()) <= kDragDistance) return;
    mPressed = false;
    mReduceOnRelease = false;
    mEditOnRelease = Field::kNone;
    StartDrag();
}

void KMScenePaneWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!mPressed || event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    mPressed = false;
    const int index = IndexAt(ToContent(event->position().toPoint()));
    const Field field = mEditOnRelease;
    const bool reduce = mReduceOnRelease;
    mEditOnRelease = Field::kNone;
    mReduceOnRelease = false;
    if (index < 0 || index != mPressIndex) return;
    if (field != Field::kNone) {
        BeginEdit(index, field);
    } else if (reduce) {
        // The release of a plain press leaves the scene under it selected alone.
        const std::vector<int> before = GetSelection();
        mSelection.ReleaseAt(index, mPressModifiers);
        mDropIndex = GetCurrent() + 1;
        SelectionMayHaveChanged(before);
    }
}

void KMScenePaneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click with a modifier key held does nothing.
    const Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->button() == Qt::LeftButton && !(event->modifiers() & held) &&
        IndexAt(ToContent(event->position().toPoint())) >= 0)
        mPane.HandleDoubleClick();
}
