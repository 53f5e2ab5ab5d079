#pragma once
// KMFolioTextEditView: a widget that holds one small text edit.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "Common/UI/KVContextMenuItem.h"

#include "Common/Notify/KVNotificationNames.h"
#include "app/platform/Views/KMClickCounter.h"

class KMQtFolioTextEdit;
class KMThemeObserver;
class KVFolioText;
class KVMouseEvent;
class KVUndoMgr;
class QMouseEvent;
class QShowEvent;

// Makes its edit (KMQtFolioTextEdit) over itself and owns it, with insets of 5; shows the edit's
// picture in its paint event, and hands the edit its keys, composed text, clicks, wheel, size and
// focus: the edit is its text's active pane while the widget has the keyboard focus (BeginFocus).
// Leaving the view (not its window going to the back) posts the end of editing, then ends the
// edit's focus (EndFocus: the caret at the start of the text). Main thread only.
class KMFolioTextEditView : public QWidget {
    Q_OBJECT

public:
    explicit KMFolioTextEditView(QWidget* parent = nullptr, KVUndoMgr* undoMgr = nullptr);
    // Edits a text shared with the view's owner; not null.
    KMFolioTextEditView(QWidget* parent, std::shared_ptr<KVFolioText> text);
    ~KMFolioTextEditView() override;

    // Posted without a sender when the view gains and loses the keyboard focus.
    static constexpr const char* kControlGainedFocus = KVNotificationNames::kControlGainedFocus;
    static constexpr const char* kControlLostFocus = KVNotificationNames::kControlLostFocus;
    // Posted with the view as sender when it loses the focus, before the selection goes back to
    // the start: owners store the edited text here.
    static constexpr const char* kDidEndEditing = "KMSceneSummaryEditViewDidEndEditing";

    KMQtFolioTextEdit& GetEdit() const { return *mEdit; }

    // A ring in the highlight colour around the view while it has the focus; on by default.
    void SetEnableFocusRing(bool enable);
    // Whether the view posts the focus notifications above itself; on by default.
    void SetPostsFocusNotifications(bool posts) { mPostsFocusNotifications = posts; }

    // The text's "TextColor" and "PageColor" in the current theme become its colours and the
    // view's background: at the first show and at every "Theme changed" while the view follows
    // the theme (by default).
    void RefreshTheme();
    void SetFollowsTheme(bool follows) { mFollowsTheme = follows; }

    // " Cut" and " Copy" while text is selected, " Paste" while the clipboard holds plain text.
    KVContextMenuItem::ItemList GetContextMenuItems() const;
    // Cut (12), Copy (13) or Paste (14) of the menu; any other id does nothing. An edit that
    // is empty afterwards shows its placeholder at once.
    void ExecuteCommand(std::int32_t commandID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A notch scrolls the text by one line; with Ctrl held the enclosing view scrolls instead.
    void wheelEvent(QWheelEvent* event) override;
    // Composed text is typed at the selection; the composition itself is not shown.
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Tab and Shift-Tab are the edit's keys, not the focus chain's.
    bool focusNextPrevChild(bool next) override;

private:
    KVMouseEvent MakeMouseEvent(const QMouseEvent& event, int clickCount) const;
    void Init();

    std::unique_ptr<KMQtFolioTextEdit> mEdit;
    std::unique_ptr<KMThemeObserver> mThemeObserver;
    KMClickCounter mClicks;
    bool mPressed = false;
    bool mEnableFocusRing = true;
    bool mPostsFocusNotifications = true;
    bool mFollowsTheme = true;
    bool mThemeApplied = false;
};
