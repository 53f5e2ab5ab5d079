#pragma once
// KVDisabledCommand: the command of an item that is shown but never available.

#include "Common/UI/KVCommandImp.h"
#include "Common/UI/KVCommandUIObject.h"

// Disables its item and does nothing when run, answering that the command was handled, so that
// no later handler of the window takes it up.
class KVDisabledCommand : public KVCommandImp {
public:
    bool CanExecute() override { return false; }
    bool Execute() override { return true; }
    bool UpdateUI(KVCommandUIObject& item) override {
        item.SetEnabled(false);
        return true;
    }
};
