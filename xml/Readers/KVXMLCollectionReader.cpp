/*
 * Visits same-named children through ReadItem, which must leave the cursor where it found it.
 */
#include "xml/Readers/KVXMLCollectionReader.h"

#include "xml/Cursor/KVXML.h"

void KVXMLCollectionReader::Read(const std::string& itemName) {
    if (!mDocument.MoveToChild(itemName)) return;
    do {
        ReadItem();
    } while (mDocument.MoveToNextSiblingNamed(itemName));
    mDocument.MoveToParent();
}
