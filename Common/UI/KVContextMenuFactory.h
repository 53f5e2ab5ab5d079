#pragma once
// KVContextMenuFactory: the replaceable singleton that makes the platform's context menus.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

class KVContextMenuImp;

// No default instance: the platform layer installs a creator, tests install fakes.
class KVContextMenuFactory : public KVAbstractSingleton<KVContextMenuFactory> {
public:
    ~KVContextMenuFactory() override = default;

    // A new platform menu, owned by the caller. Never null.
    virtual std::unique_ptr<KVContextMenuImp> CreateContextMenuImp() = 0;
};
