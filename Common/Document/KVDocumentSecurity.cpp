/*
 * Streams the single secured flag; Read and Write must keep the same layout.
 */
#include "Common/Document/KVDocumentSecurity.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVDocumentSecurity::Read(KVIStream& stream) {
    stream >> mSecured;
}

void KVDocumentSecurity::Write(KVOStream& stream) {
    stream << mSecured;
}
