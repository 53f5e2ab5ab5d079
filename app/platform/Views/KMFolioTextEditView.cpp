#include "app/platform/Views/KMFolioTextEditView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMQtFolioTextEdit.h"
#include "platform/Events/KMKeyTranslator.h"

KMFolioTextEditView::KMFolioTextEditView(QWidget* parent, KVUndoMgr* undoMgr)
    : QWidget(parent), mEdit(std::make_unique<KMQtFolioTextEdit>(this, undoMgr)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

KMFolioTextEditView::KMFolioTextEditView(QWidget* parent, std::shared_ptr<KVFolioText> text)
    : QWidget(parent), mEdit(std::make_unique<KMQtFolioTextEdit>(this, std::move(text))) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

KMFolioTextEditView::~KMFolioTextEditView() = default;

void KMFolioTextEditView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& area : event->region()) mEdit->Paint(painter, area);
}

void KMFolioTextEditView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mEdit->FrameChanged();
}

void KMFolioTextEditView::keyPressEvent(QKeyEvent* event) {
    mEdit->KeyDown(KMKeyTranslator::TranslateKeyEvent(*event));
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
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    KVMouseEvent down = MakeMouseEvent(*event, count);
    mEdit->MouseDown(down);
    mPressed = true;
}

void KMFolioTextEditView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int count = mClicks.DoubleClick(event->timestamp(), event->position().toPoint(), event->button());
    KVMouseEvent down = MakeMouseEvent(*event, count);
    mEdit->MouseDown(down);
    mPressed = true;
}

void KMFolioTextEditView::mouseMoveEvent(QMouseEvent* event) {
    if (!mPressed) return;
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
    mEdit->AttachPaintSurface();
    mEdit->Activate();
    mEdit->Refresh();
}

void KMFolioTextEditView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    mEdit->UpdateSelection();
    mEdit->GetText().SetActive(false);
    mEdit->Refresh();
}

bool KMFolioTextEditView::focusNextPrevChild(bool) {
    return false;
}
