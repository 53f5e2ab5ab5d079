/*
 * Turns a command id into a command by looking up its table entry and choosing the class by the
 * entry's action. The restriction is worked out once, at creation, and passed to the command. A
 * lock or session that changes later therefore affects only commands made afterwards.
 */
#include "app/SplitView/KVSplitViewCommandFactory.h"

#include <memory>

#include "app/SplitView/KVChangePanelTypeCommand.h"
#include "app/SplitView/KVSPWindow.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommand.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/SplitView/KVSwapPanelsCommand.h"
#include "script/Document/KVSPCommandServices.h"
#include "script/Document/KVSPDocument.h"

KVCommand KVSplitViewCommandFactory::Create(int commandID, KVSplitView& splitView) const {
    const KVSplitViewCommands::Entry* entry = KVSplitViewCommands::Find(commandID);
    if (!entry) return KVCommand();
    const bool restricted = IsRestricted(splitView);
    switch (entry->action) {
        case KVSplitViewCommands::Action::kPanelType:
            return KVCommand(
                std::make_shared<KVChangePanelTypeCommand>(splitView, restricted, entry->kind, entry->mode));
        case KVSplitViewCommands::Action::kOrientation:
            return KVCommand(std::make_shared<KVSplitViewCommand>(splitView, restricted, entry->orientation));
        case KVSplitViewCommands::Action::kSwap:
            return KVCommand(std::make_shared<KVSwapPanelsCommand>(splitView, restricted));
    }
    return KVCommand();
}

bool KVSplitViewCommandFactory::IsRestricted(const KVSplitView& splitView) const {
    // The lock decides first, so it holds even for a split view without a window or document.
    if (mLocked) return true;
    const KVSPWindow* window = splitView.GetOwner();
    const KVSPDocument* document = window ? window->GetSPDocument() : nullptr;
    // Without a document there is no session to ask about, and the command stays unrestricted.
    return document && KVSPCommandServices::GetInstance().IsCollaborating(*document);
}
