#pragma once
// KVStreamFormatTarget: hands the serialiser's bytes to a KVOStream.

#include <xercesc/framework/XMLFormatter.hpp>

class KVOStream;

// Every block of bytes the serialiser produces is written to the stream (not owned) at its
// position; flushing does nothing.
class KVStreamFormatTarget : public xercesc::XMLFormatTarget {
public:
    explicit KVStreamFormatTarget(KVOStream& stream) : mStream(stream) {}

    void writeChars(const XMLByte* toWrite, XMLSize_t count, xercesc::XMLFormatter* formatter) override;
    void flush() override {}

private:
    KVOStream& mStream;
};
