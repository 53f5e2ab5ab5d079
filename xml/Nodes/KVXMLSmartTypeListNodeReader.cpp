/*
 * Adds one item's text at the list's end, so successive items keep their order.
 */
#include "xml/Nodes/KVXMLSmartTypeListNodeReader.h"

#include <string>

#include "xml/Cursor/KVXML.h"

void KVXMLSmartTypeListNodeReader::ReadItem() {
    const std::string name = GetDocument().GetText();
    if (!name.empty()) mList.Insert(mList.GetSize(), KVNameObject(name));
}
