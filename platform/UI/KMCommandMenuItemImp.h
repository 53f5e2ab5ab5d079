#pragma once
// KMCommandMenuItemImp: the command UI object of a menu item (a QAction in a menu).

#include <QPointer>

#include "Common/UI/KVCommandUIObjectImp.h"

class QAction;

// Title = the action's text; enabled state; check state (a mixed state shows as checked and is
// kept in the action's property kStateProperty); tag = the action's data as an integer. An
// action deleted meanwhile makes every operation do nothing.
class KMCommandMenuItemImp : public KVCommandUIObjectImp {
public:
    static constexpr const char* kStateProperty = "korvelState";

    explicit KMCommandMenuItemImp(QAction* action);

    void SetTitle(const std::string& title) override;
    std::string GetTitle() const override;
    void SetEnabled(bool enabled) override;
    void SetState(int state) override;
    void SetMarked(bool marked) override;
    std::int32_t GetTag() const override;

    // The check state last set (kStateOff when none was).
    static int GetState(const QAction& action);

private:
    QPointer<QAction> mAction;
};
