/*
 * Runs one input through the RTF importer twice, first into a string and then into a text
 * document, and reports success when neither read left a file beginning with "{" incomplete.
 */
#include "tests/interchange/support/ICRTFFuzzEntry.h"

#include <string>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "interchange/Import/KVRTFImportObject.h"

namespace icfuzz {

namespace {

template <typename Target>
bool Read(Target target, const std::string& bytes) {
    KVMemObject block(static_cast<int>(bytes.size()));
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Back to the start, so that the importer reads the bytes just written.
    block.SetPosition(0);
    KVIStream stream(block);
    KVRTFImportObject importer(target, &stream, "Fuzz.rtf");
    importer.RunImport();
    return bytes.empty() || bytes[0] != '{' || importer.IsComplete();
}

}  // namespace

bool ReadRTF(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string plain;
    const bool plainRead = Read(&plain, bytes);
    KVRTText text;
    // Both results are kept before they are combined: a direct && would skip this read whenever
    // the plain one failed.
    const bool textRead = Read(static_cast<KVFolioText*>(&text), bytes);
    return plainRead && textRead;
}

}  // namespace icfuzz
