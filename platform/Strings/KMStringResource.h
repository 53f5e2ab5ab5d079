#pragma once
// The Linux numeric string resource.

#include "Common/Strings/KVStringResourceImp.h"

// Text of a numeric id: the value the installed XML string manager holds under the id's decimal
// text ("%d"), or the empty string.
class KMStringResource : public KVStringResourceImp {
public:
    explicit KMStringResource(std::int32_t id) : KVStringResourceImp(id) {}

    std::string GetString() const override;
};
