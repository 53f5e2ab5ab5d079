#pragma once
// KVPrinterConfig: the printer settings record of the application preferences.

#include "Common/Streams/KVStreamObject.h"

// Holds nothing: the preferences stream it as a nested object, so its stream form is an empty
// record.
class KVPrinterConfig : public KVStreamObject {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
};
