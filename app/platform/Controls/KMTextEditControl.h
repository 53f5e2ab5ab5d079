#pragma once
// KMTextEditControl: a single-line field bound to one string or number attribute of a board item.

#include <QLineEdit>

#include <memory>
#include <string>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVAttributeValueChangeNotificationHandler.h"
#include "Common/Notify/KVNotificationNames.h"
#include "app/platform/Controls/KMDisplayItemControl.h"

class KMItemControlBox;
class KVItem;
class KVValueBase;
class QMenu;

// Shows the attribute's text form through the settings' formatter and, while idle (not being
// edited) with the settings' fit-to-width flag, shortened with an ellipsis to the settings' rectangle's
// width; while edited the full text. Typing only marks the script's document modified ("Doc
// Modified"); the value is written when editing ends (Return, Tab, Shift-Tab or the focus going
// elsewhere) or when a document is about to save while the field is edited, as one undo step on
// the script when the text changed. The item and the value are held weakly. Main thread only.
class KMTextEditControl : public QLineEdit, public KMDisplayItemControl {
    Q_OBJECT

public:
    // The undo step of a changed attribute, and the data handed to the script for it.
    static constexpr int kAttributeUndoAction = 1050;
    static constexpr int kItemIDUndoData = 1051;
    static constexpr int kAttributeValueUndoData = 1052;
    static constexpr const char* kEditEvent = "EditBeatTitle";
    static constexpr const char* kEditEventCategory = "BeatBoard";
    static constexpr const char* kDocModified = KVNotificationNames::kDocModified;

    // How editing ended, as the text system numbers the movements.
    enum class Movement { kOther = 0, kReturn = 16, kTab = 17, kBacktab = 18 };

    // A field on the parent (the item box) over the rectangle, or null when the item is gone or
    // has no control settings for the key; the parent owns the field.
    static KMTextEditControl* Create(QWidget* parent, const KVGenericRect<int>& rect,
                                     const std::string& keyName, std::weak_ptr<KVValueBase> value,
                                     std::weak_ptr<KVItem> item);
    ~KMTextEditControl() override;

    // ---- KMDisplayItemControl ----
    // Shows the value again (RetrieveValue).
    void UpdateDisplay() override;
    // With an item box: when the field's text differs from the value's text form, one undo step
    // on the box's script (action 1050 with the item id as 1051 and the value as 1052); in every
    // case then the field's text goes to the value. A shortened text shown while idle is never
    // written back: it is not what the user entered.
    void ApplyValue() override;
    // True while the field is being edited.
    bool RespondToWillSave() override;
    void PrepareUndoForItemControl() override;
    void SetSelectionToEnd() override;
    void SetSelectionRange(const KVGenericRange<int>& range) override;
    void SetSelectionFromPoint(const QPoint& point) override;
    KVGenericRange<int> GetSelectionRange() const override;
    bool IsIdle() const override { return mIdle; }

    // The value's text form; empty once the value is gone.
    std::string ItemControlValue() const;
    // Gives the text to the value (its FromString) while the value is alive.
    void SetItemControlValue(const std::string& text);
    // The field shows the displayed text of the value.
    void RetrieveValue();
    // The item's background colour behind black text.
    void SetColors();
    // The focus may come to the field only while its item is alive and has the edit focus.
    bool AcceptsFirstResponder() const;
    // The menu of a right click while the field is editable: the field's own Cut, Copy and
    // Paste (the first two while text is selected); null when the field is not editable.
    std::unique_ptr<QMenu> MakeEditMenu();
    // Ends editing by the movement: the usage event, idle again, the value applied, then the box
    // told with tabEnter for Return and Tab and backtab for Shift-Tab.
    void EndEditing(Movement movement);

protected:
    KMTextEditControl(QWidget* parent, const std::string& keyName, std::weak_ptr<KVValueBase> value,
                      std::weak_ptr<KVItem> item);
    // The control settings, the shown value and the change handler.
    void Initialize(const KVGenericRect<int>& rect);
    template <class Control>
    static Control* Make(QWidget* parent, const KVGenericRect<int>& rect, const std::string& keyName,
                         std::weak_ptr<KVValueBase> value, std::weak_ptr<KVItem> item);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KMItemControlBox* Box() const;
    // The selection colour of the item: the system's, channel by channel times the item's colour.
    void AdjustSelectionColor();
    // A click reaches the field only while its item is selected; any other goes through to the
    // box. A click focuses it only while the item has the edit focus. Kept in step whenever the
    // field is drawn (the box redraws an item whose selection or focus changed).
    void UpdateHitTesting();
    void TextWasEdited();

    bool mIdle = true;
    // The field shows a shortened form of the value.
    bool mShowsShortened = false;
    std::unique_ptr<KVAttributeValueChangeNotificationHandler<KMDisplayItemControl>> mObserver;
};

template <class Control>
Control* KMTextEditControl::Make(QWidget* parent, const KVGenericRect<int>& rect, const std::string& keyName,
                                 std::weak_ptr<KVValueBase> value, std::weak_ptr<KVItem> item) {
    auto* control = new Control(parent, keyName, std::move(value), std::move(item));
    if (!control->ControlSpec() || control->mValue.expired()) {
        delete control;
        return nullptr;
    }
    control->Initialize(rect);
    return control;
}
