/*
 * Checks the position before the type and appends a stop to the caller's list only when both hold,
 * so a bad element is dropped without ending the read.
 */
#include "xml/Text/KVXMLTabStopCollectionNodeReader.h"

#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLTabStopsNodeWriter.h"
#include "xml/Values/KVXMLUtils.h"

void KVXMLTabStopCollectionNodeReader::ReadItem() {
    const KVXML& document = GetDocument();
    int position = -1;
    if (!KVXMLUtils::ToLength(document.GetAttribute("Position"), position) || position < 0) return;
    const int type = KVXMLTabStopsNodeWriter::TypeOfWord(document.GetAttribute("Type"));
    if (type == 0) return;
    mTabStops.emplace_back(position, type, true);
}
