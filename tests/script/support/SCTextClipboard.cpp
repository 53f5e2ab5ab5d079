/*
 * Keeps each block as a byte string under its type's string, so a second put of one type replaces
 * the first. Reads hand out a new block filled from the stored bytes, so the caller may change or
 * drop it freely.
 */
#include "tests/script/support/SCTextClipboard.h"

#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboardType.h"

namespace ScriptTesting {

bool SCTextClipboard::HasData(const KVClipboardType& type, int) {
    return data.contains(Key(type));
}

void SCTextClipboard::PutData(const KVClipboardType& type, KVMemObject& block, int) {
    // The explicit length keeps zero bytes inside the data.
    data[Key(type)] = std::string(reinterpret_cast<const char*>(block.GetData()),
                                  static_cast<std::size_t>(block.GetLength()));
}

std::unique_ptr<KVMemObject> SCTextClipboard::GetData(const KVClipboardType& type, int) {
    const auto found = data.find(Key(type));
    if (found == data.end()) return nullptr;
    auto block = std::make_unique<KVMemObject>();
    block->Write(found->second.data(), static_cast<int>(found->second.size()));
    // Rewinds after the write so that the receiver reads from the first byte.
    block->SetPosition(0);
    return block;
}

std::string SCTextClipboard::Key(const KVClipboardType& type) {
    return type.GetString().StdString();
}

}  // namespace ScriptTesting
