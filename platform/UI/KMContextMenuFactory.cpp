/*
 * Gives each caller a fresh Qt context menu to own.
 */
#include "platform/UI/KMContextMenuFactory.h"

#include "platform/UI/KMContextMenuImp.h"

std::unique_ptr<KVContextMenuImp> KMContextMenuFactory::CreateContextMenuImp() {
    return std::make_unique<KMContextMenuImp>();
}
