/*
 * Gives the caller a new KMContextMenuImp to own on each call.
 */
#include "platform/KMContextMenuFactory.h"

#include "platform/KMContextMenuImp.h"

std::unique_ptr<KVContextMenuImp> KMContextMenuFactory::CreateContextMenuImp() {
    return std::make_unique<KMContextMenuImp>();
}
