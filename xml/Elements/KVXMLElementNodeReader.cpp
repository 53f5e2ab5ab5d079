#include "xml/Elements/KVXMLElementNodeReader.h"

// Least form: nothing is read yet.
void KVXMLElementNodeReader::ReadItem() {}
