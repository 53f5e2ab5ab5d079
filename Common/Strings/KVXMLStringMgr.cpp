#include "Common/Strings/KVXMLStringMgr.h"

// The manager holds no data of its own; the platform's manager holds the tables.
KVXMLStringMgr::KVXMLStringMgr() = default;

KVXMLStringMgr::~KVXMLStringMgr() = default;
