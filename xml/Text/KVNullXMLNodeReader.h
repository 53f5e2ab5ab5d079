#pragma once
// KVNullXMLNodeReader: the reader of elements a text does not know.

#include "xml/Text/KVXMLNodeReader.h"

// Takes nothing from its own node and counts no progress; only its children are read.
class KVNullXMLNodeReader : public KVXMLNodeReader {
public:
    using KVXMLNodeReader::KVXMLNodeReader;

protected:
    void ReadContent() override {}
    void StepProgress() override {}
};
