#pragma once
// KVColorMenuMgrFactory: the replaceable singleton that makes the platform's colour menu managers.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVSeams.h"

class KVColorMenuMgr;

// No default instance: the application installs the platform factory, tests install fakes.
class KVColorMenuMgrFactory : public KVAbstractSingleton<KVColorMenuMgrFactory> {
public:
    ~KVColorMenuMgrFactory() override = default;

    // A new manager, owned by the caller. Never null.
    virtual std::unique_ptr<KVColorMenuMgr> CreateColorMenuMgr() = 0;
};

// A seam the program's start-up fills (KVSeams), declared by every file that includes this one.
inline const KVSeamDeclaration kColorMenuMgrFactorySeam("app.KVColorMenuMgrFactory",
                                                        &KVColorMenuMgrFactory::IsFilled);
