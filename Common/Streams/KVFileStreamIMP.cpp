#include "Common/Streams/KVFileStreamIMP.h"

#include "Common/Core/KVException.h"
#include "Common/Streams/KVFileStream.h"

int KVFileStreamIMP::GetPosition() const {
    return mFile.GetPosition();
}

void KVFileStreamIMP::SetPosition(int position) {
    KV_ASSERT(position <= mFile.GetLength());
    if (position != mFile.GetPosition()) mFile.SetPosition(position);
}

int KVFileStreamIMP::GetLength() const {
    return mFile.GetLength();
}

void KVFileStreamIMP::SetLength(int length) {
    if (length != mFile.GetLength()) mFile.SetLength(length);
}

int KVFileStreamIMP::Read(void* destination, int count) {
    return mFile.Read(destination, count);
}

void KVFileStreamIMP::Write(const void* source, int count) {
    mFile.Write(source, count);
}
