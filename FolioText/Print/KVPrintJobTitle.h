#pragma once
// KVPrintJobTitle: the name a document's print job goes by.

#include <string>

class KVDocument;

namespace KVPrintJobTitle {

// The document's window title; empty for a document without a platform document (a document
// made in memory).
std::string Of(KVDocument& document);

}  // namespace KVPrintJobTitle
