#include "xml/Elements/KVXMLElementNodeWriter.h"

// Least form: nothing is written yet.
void KVXMLElementNodeWriter::Write() {}
