/*
 * Compares a requested position or length with the file's own before forwarding it, so a redundant
 * call never reaches KVFileStream's setters.
 */
#include "Common/Streams/KVFileStreamIMP.h"

#include "Common/Core/KVException.h"

void KVFileStreamIMP::SetPosition(int position) {
    KVFileStream& file = GetStore();
    KV_ASSERT(position <= file.GetLength());
    if (position != file.GetPosition()) file.SetPosition(position);
}

void KVFileStreamIMP::SetLength(int length) {
    KVFileStream& file = GetStore();
    if (length != file.GetLength()) file.SetLength(length);
}
