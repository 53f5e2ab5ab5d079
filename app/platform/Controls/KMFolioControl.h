#pragma once
// KMFolioControl: the styled-text editor of a board item's shared text attribute ("Content").

#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVAttributeValueChangeNotificationHandler.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/UI/KVContextMenuItem.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Controls/KMDisplayItemControl.h"
#include "app/platform/Views/KMFolioTextCommandTarget.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "app/platform/Views/KMFolioTrackingAreas.h"

class KMItemControlBox;
class KVFolioText;
class KVFolioTextEdit;
class KVItem;
class KVObserver;
class KVValueBase;
class QAction;
class QTimer;
struct KMCommandSender;

// The edit works on the text held by the attribute value itself, not on a copy: every edit
// changes the attribute at once and is undone through the text's own undo manager. While the
// item has no edit focus the control only shows the text (no caret, the placeholder when
// empty). Tab and Shift-Tab end the editing towards the next or the previous control of the
// box; leaving the control closes the typing undo step. Formatting actions run through
// PerformCommand, each as a draw action. The item and the value are held weakly. Main thread
// only.
//
// Pointer: a click on a control without the focus belongs to the box; its release gives the
// control the focus while the item has the edit focus and is on a live board. A right click
// on the focused control activates the application first and, when that takes effect later,
// shows the context menu a quarter of a second after the press. While focused the pointer
// shows the resize cursor over the handles of the text's pictures.
class KMFolioControl : public KMFolioTextEditView, public KMDisplayItemControl, public KMCommandValidator {
    Q_OBJECT

public:
    static constexpr const char* kBeatBoardWasEdited = KVNotificationNames::kBeatBoardWasEdited;
    static constexpr const char* kInsertImageTitle = " Insert Image...";
    static constexpr const char* kSeparatorKind = KVContextMenuItem::kSeparatorKind;
    // How long a right click waits for the application's activation to take effect.
    static constexpr int kRightClickDelay = 250;

    // Activates the application for a click on the widget when it is not active; answers
    // whether it is active afterwards. Replaceable for tests; an empty function restores the
    // default.
    using Activation = std::function<bool(QWidget& widget)>;
    static void SetActivation(Activation activation);

    // A formatting change of the text; true when it changed the text (the item's undo is then
    // prepared).
    using DrawAction = std::function<bool(KVFolioTextEdit& edit, KVFolioText& text)>;

    // A control on the parent (the item box) over the rectangle, or null when the item is gone,
    // has no control settings for the key, or the value is no live styled-text value; the parent
    // owns the control.
    static KMFolioControl* Create(QWidget* parent, const KVGenericRect<int>& rect, const std::string& keyName,
                                  std::weak_ptr<KVValueBase> value, std::weak_ptr<KVItem> item);
    ~KMFolioControl() override;

    KVFolioText& GetFolioText() const;
    bool IsFolioTextInitialized() const { return mInitialized; }

    // ---- KMDisplayItemControl ----
    // The text is shared with the attribute: nothing to fetch; the control is redrawn.
    void UpdateDisplay() override;
    // Closes the typing undo step on top of the text's undo stack.
    void ApplyValue() override;
    // Never: nothing has to be written back before a save.
    bool RespondToWillSave() override { return false; }
    void PrepareUndoForItemControl() override;
    void SetSelectionToEnd() override;
    void SetSelectionRange(const KVGenericRange<int>& range) override;
    void SetSelectionFromPoint(const QPoint& point) override;
    KVGenericRange<int> GetSelectionRange() const override;
    bool IsIdle() const override { return !IsEditing(); }

    // The control has the keyboard focus and its item the edit focus.
    bool IsEditing() const;
    // The focus may come to the control only while its item is alive and has the edit focus.
    bool AcceptsFirstResponder() const;
    // The control is the focus widget of its window (active or not).
    bool IsFirstResponder() const;
    // A right click waits for the application's activation before its menu shows.
    bool IsRightClickPending() const;
    // The regions of the pointer over the text (the pictures' resize handles); rebuilt after
    // the text changed, scrolled or changed its selection.
    void InvalidateCursorAreas() { mCursorAreas.Invalidate(); }

    // ---- Formatting actions and validation (KMFolioControlCommands.cpp) ----
    // Runs the action at once inside the drawing bracket of the edit; when it answers true the
    // item's undo is prepared. Nothing without a text. The bracket ends also when it throws.
    void PerformDrawAction(const DrawAction& action);
    // Runs the command of the chosen item (a segmented control: of its selected segment).
    void PerformCommand(const KMCommandSender& sender);
    // A bare command id (a context menu's choice): 5013 inserts an image, any other id goes to
    // the edit's display.
    void ExecuteCommand(std::int32_t commandID);
    // Paste (14) only when the clipboard holds plain text or the styled-text scrap; the handler's
    // own ids, then the control's table, then the display's command for the tag.
    void UpdateCommand(KVCommandUIObject& command) override;
    // A menu item: never while the control has no focus; insert image and 5007 always; any other
    // through the validation.
    bool ValidateMenuItem(QAction& action);
    // The edit's items, then a separator and " Insert Image...".
    KVContextMenuItem::ItemList GetContextMenuItems();
    // Whether the clipboard holds data the control can paste.
    static bool CanPaste();

protected:
    KMFolioControl(QWidget* parent, std::shared_ptr<KVFolioText> text, const std::string& keyName,
                   std::weak_ptr<KVValueBase> value, std::weak_ptr<KVItem> item);
    // The target of one action or validation: the edit's display and the text.
    virtual std::unique_ptr<KMFolioTextCommandTarget> MakeCommandTarget();

    // The item's background under the edit's picture, the placeholder over an empty text.
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift-Tab end the editing in the box; every other key is the edit's.
    void keyPressEvent(QKeyEvent* event) override;
    // The item's editing begins and ends in the box with the focus; leaving stores the value.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Presses, double clicks and drags reach the edit only while the control has the focus (the
    // box has them otherwise); the right button shows the context menu.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The menu of the keyboard (KMFolioControlCommands.cpp); a right press shows its own.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    KMItemControlBox* Box() const;
    // The first draw: the caret at the start and the settings' placeholder.
    void InitializeFolioText(const KVAttributeControlSpec& spec);
    void DrawPlaceholder();
    // The resize cursor over a picture's handle and the I-beam elsewhere while focused; the
    // box's cursor otherwise.
    void UpdateCursor(const QPoint& at);
    // A right press at the point (control pixels): at once when the application is active,
    // else after kRightClickDelay.
    void RightMouseDown(const QPoint& at);
    // Shows the context menu at the right press's point and runs the chosen command.
    void FinishRightMouseDown();
    void ShowContextMenu(const QPoint& at);
    // Runs one target operation as a draw action that answers true.
    void RunFormat(KMFolioTextCommandTarget::Action action, KMFolioTextCommandTarget::Value value = {});
    void SetStyle(std::int32_t tag);
    void SetTextColor(const KVColor& color);
    void SetHighlightColor(const KVColor& color);
    void InsertImage();
    bool UpdateControlCommand(KVCommandUIObject& command, KMFolioTextCommandTarget& target);

    std::shared_ptr<KVFolioText> mText;
    KVColor mBackgroundColor = KVColor::White;
    bool mInitialized = false;
    std::unique_ptr<KVAttributeValueChangeNotificationHandler<KMDisplayItemControl>> mObserver;
    // Follows the text's changes and scrolling for the cursor areas; made at the first draw.
    std::unique_ptr<KVObserver> mTextObserver;
    KMFolioTrackingAreas mCursorAreas;
    QTimer* mRightClickTimer = nullptr;
    QPoint mRightClickAt;
};
