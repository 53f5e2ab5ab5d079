/*
 * Keeps the field's height in step with its wrapped text by answering the layout's sizeHint calls
 * from ComputeSize. A text or width change calls updateGeometry, which makes the layout ask again;
 * ComputeSize then measures the text, or returns the cached size when the field has no focus and
 * the text is unchanged.
 */
#include "app/platform/Dialogs/KMTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTextDocument>

#include <cmath>

#include "Common/Notify/KVNotificationCenter.h"

KMTextField::KMTextField(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without the document's own margin, kPadding is the only space added to the text's height.
    document()->setDocumentMargin(0);
    // Every change of the text asks the layout for the size again.
    connect(this, &QTextEdit::textChanged, this, [this] {
        mHasIntrinsicSize = false;
        updateGeometry();
    });
}

int KMTextField::TextHeight() const {
    QTextDocument* text = document();
    const int width = viewport()->width();
    // The text is wrapped at the visible width before it is measured; a width of 0, before layout,
    // is left alone.
    if (width > 0 && text->textWidth() != width) text->setTextWidth(width);
    return static_cast<int>(std::ceil(text->documentLayout()->documentSize().height())) + kPadding;
}

QSize KMTextField::ComputeSize() const {
    const int frame = 2 * frameWidth();
    const QSize inherited = QTextEdit::sizeHint();
    if (!mEditing && mHasIntrinsicSize) return mLastIntrinsicSize;
    const int height = TextHeight();
    // Text of 40.2 pixels gives 41 + 5 = 46 plus the frame. Above 130 this returns early, leaving
    // the cached size as it was.
    if (height > kMaximumHeight) return {inherited.width(), kMaximumHeight + frame};
    mHasIntrinsicSize = true;
    mLastIntrinsicSize = {inherited.width(), height + frame};
    KVNotificationCenter::GetInstance().PostNotification(kResizeNotification);
    emit const_cast<KMTextField*>(this)->Resized(mLastIntrinsicSize.height());
    return mLastIntrinsicSize;
}

QSize KMTextField::sizeHint() const {
    return ComputeSize();
}

QSize KMTextField::minimumSizeHint() const {
    return {QTextEdit::minimumSizeHint().width(), fontMetrics().height() + kPadding + 2 * frameWidth()};
}

void KMTextField::keyPressEvent(QKeyEvent* event) {
    const bool isReturn =
        mReturnEndsEntry && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    // Other modifiers do not break the line: Ctrl+Return still emits ReturnPressed.
    const Qt::KeyboardModifiers breaking = Qt::AltModifier | Qt::ShiftModifier;
    if (isReturn && !(event->modifiers() & breaking)) {
        event->accept();
        emit ReturnPressed();
        return;
    }
    if (isReturn) {
        // A plain line break, whichever modifier asked for it.
        event->accept();
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void KMTextField::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    mEditing = true;
}

void KMTextField::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    mEditing = false;
}

// A new width wraps the text anew.
void KMTextField::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // Height changes are ignored, since they do not rewrap the text.
    if (event->oldSize().width() != event->size().width()) updateGeometry();
}
