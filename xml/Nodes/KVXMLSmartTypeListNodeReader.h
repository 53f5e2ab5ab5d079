#pragma once
// KVXMLSmartTypeListNodeReader: reads the entries of one SmartType list.

#include "Common/Core/KVNameObject.h"
#include "script/Aids/KVBaseListAdapter.h"
#include "xml/Readers/KVXMLCollectionReader.h"

// Appends the text of each item element to the list as an entry of that name, in file order;
// an item without text adds nothing, a name met twice is added twice.
class KVXMLSmartTypeListNodeReader : public KVXMLCollectionReader {
public:
    // The list is not owned.
    KVXMLSmartTypeListNodeReader(KVXML& document, KVBaseListAdapter<KVNameObject>& list)
        : KVXMLCollectionReader(document), mList(list) {}

protected:
    void ReadItem() override;

private:
    KVBaseListAdapter<KVNameObject>& mList;
};
