#pragma once
// KVRequiredRecord: reads the stream object it wraps and tells whether the stream gave it a
// record to read (a skipped or missing record leaves it unread).

#include "Common/Streams/KVStreamObject.h"

class KVRequiredRecord : public KVStreamObject {
public:
    explicit KVRequiredRecord(KVStreamObject& object) : mObject(object) {}
    void Read(KVIStream& stream) override {
        mRead = true;
        mObject.Read(stream);
    }
    void Write(KVOStream& stream) override { mObject.Write(stream); }
    bool WasRead() const { return mRead; }

private:
    KVStreamObject& mObject;
    bool mRead = false;
};
