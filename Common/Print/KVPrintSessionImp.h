#pragma once
// KVPrintSessionImp: keeps a platform print session alive.

// Base of the platform object that holds the print settings' session for as long as a print
// manager exists; it has no operations of its own.
class KVPrintSessionImp {
public:
    KVPrintSessionImp() = default;
    KVPrintSessionImp(const KVPrintSessionImp&) = delete;
    KVPrintSessionImp& operator=(const KVPrintSessionImp&) = delete;
    virtual ~KVPrintSessionImp() = default;
};
