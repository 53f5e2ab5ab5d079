#pragma once
// The Linux maker of numeric string resources.

#include "Common/Strings/KVStringResourceFactory.h"

// Makes KMStringResource objects, which look their ids up in the XML string manager.
class KMStringResourceFactory : public KVStringResourceFactory {
public:
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override;
};
