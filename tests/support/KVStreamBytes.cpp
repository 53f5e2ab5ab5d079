/*
 * Turns a stream object into bytes and back through a KVMemObject: one pair of functions calls the
 * object's own Write and Read, the other goes through the stream's WriteObject and ReadObject.
 */
#include "tests/support/KVStreamBytes.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"

namespace kvtest {

namespace {

Bytes BytesOf(const KVMemObject& block) {
    const auto* data = static_cast<const std::uint8_t*>(block.GetData());
    return Bytes(data, data + block.GetLength());
}

// A block holding the bytes, positioned at their start.
void Fill(KVMemObject& block, const Bytes& bytes) {
    // An empty vector's data() may be null, so Write is not called for it and the block stays
    // empty.
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
}

}  // namespace

Bytes FieldsOf(KVStreamObject& object) {
    KVMemObject block;
    {
        // The inner scope destroys the stream before the block's bytes are copied out.
        KVOStream out(block);
        object.Write(out);
    }
    return BytesOf(block);
}

Bytes RecordOf(KVStreamObject& object) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(object);
    }
    return BytesOf(block);
}

void ReadFields(const Bytes& bytes, KVStreamObject& object) {
    KVMemObject block;
    Fill(block, bytes);
    KVIStream in(block);
    object.Read(in);
}

void ReadRecord(const Bytes& bytes, KVStreamObject& object) {
    KVMemObject block;
    Fill(block, bytes);
    KVIStream in(block);
    in.ReadObject(object);
}

}  // namespace kvtest
