#include "Common/Streams/KVMemStreamIMP.h"

#include "Common/Streams/KVMemObject.h"

int KVMemStreamIMP::GetPosition() const {
    return mBlock.GetPosition();
}
void KVMemStreamIMP::SetPosition(int position) {
    mBlock.SetPosition(position);
}
int KVMemStreamIMP::GetLength() const {
    return mBlock.GetLength();
}
void KVMemStreamIMP::SetLength(int length) {
    mBlock.SetLength(length);
}
int KVMemStreamIMP::Read(void* destination, int count) {
    return mBlock.Read(destination, count);
}
void KVMemStreamIMP::Write(const void* source, int count) {
    mBlock.Write(source, count);
}
