#include "xml/Alternates/KVXMLAltCollectionReader.h"

// Least form: nothing is read yet.
void KVXMLAltCollectionReader::Read() {}
