#pragma once
// KVFileStreamIMP: the stream implementation over a buffered file.

#include "Common/Streams/KVStreamIMP.h"

class KVFileStream;

// Forwards to a KVFileStream it does not own. Moving beyond the file's length is a bug (an
// assertion); a move to the current position and a length change to the current length do nothing.
class KVFileStreamIMP : public KVStreamIMP {
public:
    explicit KVFileStreamIMP(KVFileStream& file) : mFile(file) {}

    int GetPosition() const override;
    void SetPosition(int position) override;
    int GetLength() const override;
    void SetLength(int length) override;
    int Read(void* destination, int count) override;
    void Write(const void* source, int count) override;

    KVFileStream& GetFileStream() const { return mFile; }

private:
    KVFileStream& mFile;
};
