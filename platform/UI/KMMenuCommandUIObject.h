#pragma once
// KMMenuCommandUIObject: the command UI object of a menu item (a QAction in a menu), made for one
// validation.

#include <QPointer>

#include "Common/UI/KVCommandUIObjectImp.h"

class QAction;

// Title, check state and tag live on the action (the tag is its data as an integer); the enabled
// state is the validation's answer, written into the caller's Boolean (which must outlive this
// object), never into the action. A mixed state shows as a check and is kept in the action's
// property kStateProperty. An action deleted meanwhile makes the item operations do nothing.
class KMMenuCommandUIObject : public KVCommandUIObjectImp {
public:
    static constexpr const char* kStateProperty = "korvelState";

    KMMenuCommandUIObject(QAction* item, bool* result);

    // The "&" before a mnemonic letter is removed first; the item's own Alt+letter key
    // (KMMenuMnemonics) is marked again.
    void SetTitle(const std::string& title) override;
    // Without the mnemonic's marker; empty when the item has none.
    std::string GetTitle() const override;
    void SetEnabled(bool enabled) override;
    void SetState(int state) override;
    // The state on (1) or off (0).
    void SetMarked(bool checked) override;
    std::int32_t GetTag() const override;
    // The action; null once it was deleted.
    QAction* GetItem() const;

    // The check state last set (kStateOff when none was).
    static int GetState(const QAction& action);

private:
    QPointer<QAction> mItem;
    bool* mResult;
};
