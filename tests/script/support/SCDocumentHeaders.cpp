/*
 * Writes a document header and nothing else into a memory block, after resetting the data stream.
 */
#include "tests/script/support/SCDocumentHeaders.h"

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"

namespace ScriptTesting {

void WriteHeaderOnly(KVDocumentHeader& header, KVMemObject& block) {
    KVODataStream out(block);
    out.Reset();
    out.WriteObject(header);
}

}  // namespace ScriptTesting
