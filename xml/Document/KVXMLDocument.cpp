#include "xml/Document/KVXMLDocument.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "xml/Cursor/KVXML.h"

// Least form: the tree is not read or written yet.

KVXMLDocument::KVXMLDocument(std::shared_ptr<KVXML> xml) : mXML(std::move(xml)) {}

KVXMLDocument::~KVXMLDocument() = default;

std::string KVXMLDocument::GetXMLText() {
    throw KVException("The native file is not written yet", 0);
}

void KVXMLDocument::ReadInto(KVDocument& document) {
    mDocument = &document;
    Read();
}

int KVXMLDocument::GetVersion() const {
    return -1;
}

void KVXMLDocument::WriteHeader() {}

std::string KVXMLDocument::GetXMLString() {
    WriteHeader();
    Write();
    return GetXMLText();
}

void KVXMLDocument::SaveToFile(const KVFileSpec&) {
    throw KVException("The native file is not written yet", 0);
}
