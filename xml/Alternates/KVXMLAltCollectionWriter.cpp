#include "xml/Alternates/KVXMLAltCollectionWriter.h"

// Least form: nothing is written yet.
void KVXMLAltCollectionWriter::Write() {}
