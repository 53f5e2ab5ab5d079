#pragma once
// KMContextMenuFactory: makes the Linux context menus for KVContextMenu.

#include "Common/UI/KVContextMenuFactory.h"

class KMContextMenuFactory : public KVContextMenuFactory {
public:
    std::unique_ptr<KVContextMenuImp> CreateContextMenuImp() override;
};

namespace KMPlatform {
// Installs the context-menu factory and the alert that reports a failed undo or redo.
void InstallCommands();
}  // namespace KMPlatform
