#pragma once
// KMTextField: a text field whose height follows its text while the user types.

#include <QSize>
#include <QTextEdit>

// A plain-text field that wraps its text and, while it is being edited, asks for the height of
// its laid-out text plus 5 pixels, so that the window around it can move its layout; each such
// height is announced with "TextFieldResizeNotification" (no sender) and the Resized signal.
// Past kMaximumHeight the field stops growing and scrolls, and nothing is announced. When editing
// has ended the last announced height stays until the text changes again. Return breaks the line
// unless the field is made to end its entry with it (SetReturnEndsEntry, as a message field
// does): Return and Enter then announce ReturnPressed, and with Alt or Shift held they break the
// line. Main thread only.
class KMTextField : public QTextEdit {
    Q_OBJECT

public:
    static constexpr const char* kResizeNotification = "TextFieldResizeNotification";
    static constexpr int kMaximumHeight = 130;
    static constexpr int kPadding = 5;

    explicit KMTextField(QWidget* parent = nullptr);

    bool IsEditing() const { return mEditing; }
    void SetReturnEndsEntry(bool ends) { mReturnEndsEntry = ends; }
    // The text as typed (line breaks as '\n').
    QString text() const { return toPlainText(); }
    bool HasIntrinsicSize() const { return mHasIntrinsicSize; }
    // The size the field asks of its layout (the text's height, see above, plus the frame).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Resized(int height);
    void ReturnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height of the laid-out text at the field's width, plus the padding.
    int TextHeight() const;
    QSize ComputeSize() const;

    bool mEditing = false;
    bool mReturnEndsEntry = false;
    mutable bool mHasIntrinsicSize = false;
    mutable QSize mLastIntrinsicSize;
};
