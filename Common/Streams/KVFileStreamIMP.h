#pragma once
// KVFileStreamIMP: the stream implementation over a buffered file.

#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVForwardingStreamIMP.h"

// Forwards to a KVFileStream it does not own. Moving beyond the file's length is a bug (an
// assertion); a move to the current position and a length change to the current length do nothing.
class KVFileStreamIMP : public KVForwardingStreamIMP<KVFileStream> {
public:
    explicit KVFileStreamIMP(KVFileStream& file) : KVForwardingStreamIMP(file) {}

    void SetPosition(int position) override;
    void SetLength(int length) override;

    KVFileStream& GetFileStream() const { return GetStore(); }
};
