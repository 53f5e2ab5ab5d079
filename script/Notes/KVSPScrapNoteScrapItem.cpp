#include "script/Notes/KVSPScrapNoteScrapItem.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

void KVSPScrapNoteScrapItem::Read(KVIStream& stream) {
    KVNameObject::Read(stream);
    stream >> mNote.id >> mNote.anchor >> mNote.text;
}

void KVSPScrapNoteScrapItem::Write(KVOStream& stream) {
    KVNameObject::Write(stream);
    stream << mNote.id << mNote.anchor << mNote.text;
}
