#pragma once
// KMFolioTextEditView: a widget that holds one small text edit.

#include <QWidget>

#include <memory>

#include "app/platform/Views/KMClickCounter.h"

class KMQtFolioTextEdit;
class KVFolioText;
class KVMouseEvent;
class KVUndoMgr;
class QMouseEvent;

// Makes its edit (KMQtFolioTextEdit) over itself and owns it; shows the edit's picture in its
// paint event, and hands the edit its keys, clicks, size and focus: the edit
// is its text's active pane while the widget has the keyboard focus. Main thread only.
class KMFolioTextEditView : public QWidget {
    Q_OBJECT

public:
    explicit KMFolioTextEditView(QWidget* parent = nullptr, KVUndoMgr* undoMgr = nullptr);
    // Edits a text shared with the view's owner; not null.
    KMFolioTextEditView(QWidget* parent, std::shared_ptr<KVFolioText> text);
    ~KMFolioTextEditView() override;

    KMQtFolioTextEdit& GetEdit() const { return *mEdit; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab and Shift-Tab are the edit's keys, not the focus chain's.
    bool focusNextPrevChild(bool next) override;

private:
    KVMouseEvent MakeMouseEvent(const QMouseEvent& event, int clickCount) const;

    std::unique_ptr<KMQtFolioTextEdit> mEdit;
    KMClickCounter mClicks;
    bool mPressed = false;
};
