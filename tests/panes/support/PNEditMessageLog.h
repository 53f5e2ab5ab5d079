#pragma once
// A handler that records, in order, the messages a small edit dispatches to it.

#include <string>
#include <vector>

#include "Common/Notify/KVMessageHandler.h"
#include "panes/Edit/KVFolioTextEdit.h"
#include "script/Messages/KVTabKeyMessage.h"

namespace PanesTesting {

// Each message's name, a Tab's with " shift" or " plain" after it.
class PNEditMessageLog : public KVMessageHandler {
public:
    PNEditMessageLog() {
        mMessageNames = {KVFolioTextEdit::kEditModified, KVFolioTextEdit::kEditEscapeKeyPressed,
                         KVTabKeyMessage::kName};
    }
    void HandleMessage(const KVMessage& message) override {
        std::string entry = message.GetName();
        if (const auto* tab = dynamic_cast<const KVTabKeyMessage*>(&message))
            entry += tab->IsShiftDown() ? " shift" : " plain";
        received.push_back(entry);
    }
    std::vector<std::string> received;
};

}  // namespace PanesTesting
