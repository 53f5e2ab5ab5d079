#pragma once
// KVXMLStringVectorCollectionReader: collects the texts of a list of elements.

#include <string>
#include <vector>

#include "xml/Readers/KVXMLCollectionReader.h"

// Each item's text, in document order; an item without text adds nothing.
class KVXMLStringVectorCollectionReader : public KVXMLCollectionReader {
public:
    using KVXMLCollectionReader::KVXMLCollectionReader;

    const std::vector<std::string>& GetStrings() const { return mStrings; }

protected:
    void ReadItem() override;

private:
    std::vector<std::string> mStrings;
};
