#pragma once
// The XML layer's string manager: texts stored under string keys in the application's property-list
// string tables. The core only asks it; the platform layer installs the implementation at start-up.

#include <string>

#include "Common/Core/KVAbstractSingleton.h"

// Abstract key → text lookup. The singleton has no default instance: GetInstance answers null
// until the platform layer (or a test) installs a manager or a creator for one.
class KVXMLStringMgr : public KVAbstractSingleton<KVXMLStringMgr> {
public:
    KVXMLStringMgr();
    ~KVXMLStringMgr() override;
    KVXMLStringMgr(const KVXMLStringMgr&) = delete;
    KVXMLStringMgr& operator=(const KVXMLStringMgr&) = delete;

    // The installed manager (made on first use through the installed creator); null when none.
    static KVXMLStringMgr* GetInstance() { return TryGetInstance(); }

    // The UTF-8 text stored under the key; the empty string when no table holds it. Never fails.
    virtual std::string GetString(const std::string& key) const = 0;
};
