#pragma once
// KMItemBox: the live widget of one board item, with a control per shown attribute.

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"
#include "app/platform/Controls/KMItemControlBox.h"

class KMBoardView;
class KMDisplayItemControl;
class KVItem;
class KVListItem;

// The board view keeps one item box, its editor, and moves it onto the item being worked on;
// every other item is a picture the box took of itself. The box lies in board units (its size is
// the item's rectangle); the view shows it only while its item's text is edited. Its controls
// are made in the order of their control ids, which is also the tab ring, so that the order
// never depends on how a map happens to hash. The item and list item are held weakly: once
// either is gone every query answers its neutral value. Main thread only.
class KMItemBox : public QWidget, public KMItemControlBox {
    Q_OBJECT
public:
    KMItemBox(KMBoardView& view, std::weak_ptr<KVItem> item, std::weak_ptr<KVListItem> listItem);
    ~KMItemBox() override;

    // Makes the controls of the item's shown attributes, ordered by control id, and closes the
    // tab ring over the editable ones.
    void Initialize();
    // Follows the item's rectangle (board units) and visibility.
    void SynchToData();
    // A picture of the box as it is now, at `scale` pixels per board unit; null without an item.
    QImage Snapshot(double scale) const;

    bool HasItem() const { return !mItem.expired(); }
    std::shared_ptr<KVItem> GetItem() const { return mItem.lock(); }
    KVUUID GetID() const override;
    KVGenericRect<int> ItemRect() const;
    bool IsSelected() const;
    bool IsEditing() const;
    // The controls in tab order.
    const std::vector<KMDisplayItemControl*>& GetControls() const { return mControls; }
    KMDisplayItemControl* ControlForAttributeName(const std::string& name) const;
    KMDisplayItemControl* ControlForID(std::uint64_t controlID) const;
    // The control of the item's edited area takes the keyboard focus; null when there is none.
    KMDisplayItemControl* FocusOnControl();
    // The editable control under the point (box coordinates) becomes the edited area.
    bool EditAtPoint(KVGenericPoint<int> point);

    // ---- KMItemControlBox ----
    KVUndoable* GetScript() override;
    const void* GetScriptTextSender() override;
    void PrepareUndoForItemControl(KMDisplayItemControl& control, KVUndoable& undoable) override;
    void ControlBeganEditing(std::uint64_t controlID) override;
    void ControlEndedEditing(KMDisplayItemControl& control, bool tabEnter, bool backtab) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KMBoardView& mView;
    std::weak_ptr<KVItem> mItem;
    std::weak_ptr<KVListItem> mListItem;
    std::vector<KMDisplayItemControl*> mControls;
};
