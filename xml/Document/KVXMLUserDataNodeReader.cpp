/*
 * Copies the current element into the collection if its name matches.
 */
#include "xml/Document/KVXMLUserDataNodeReader.h"

#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLParagraphUserData.h"

void KVXMLUserDataNodeReader::Read() {
    ReadContent();
}

void KVXMLUserDataNodeReader::ReadContent() {
    // Another name leaves the collection unchanged.
    if (GetDocument().GetNodeName() != mElementName) return;
    KVXMLParagraphUserData::ReadItem(GetDocument(), mCollection);
}
