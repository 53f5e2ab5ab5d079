/*
 * Appends each item's text to the vector, passing over empty ones.
 */
#include "xml/Readers/KVXMLStringVectorCollectionReader.h"

#include "xml/Cursor/KVXML.h"

void KVXMLStringVectorCollectionReader::ReadItem() {
    std::string text = GetDocument().GetText();
    if (!text.empty()) mStrings.push_back(std::move(text));
}
