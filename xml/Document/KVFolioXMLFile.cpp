#include "xml/Document/KVFolioXMLFile.h"

#include "Common/Core/KVException.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

// Least form: reading and writing arrive with the document tree.

bool KVFolioXMLFile::OpenXMLFile(KVFolioDocument&, const KVFile& file) {
    return KVXMLDocumentFactory::GetInstance().OpenFile(file) != nullptr;
}

void KVFolioXMLFile::ReadXMLDocument(KVFolioDocument&, KVXMLDocument&) {
    throw KVException("The native file is not read yet", 0);
}

void KVFolioXMLFile::WriteXMLFile(KVFolioDocument&, const KVFileSpec&) {
    throw KVException("The native file is not written yet", 0);
}

std::string KVFolioXMLFile::GetXMLString(KVFolioDocument&) {
    throw KVException("The native file is not written yet", 0);
}

bool KVFolioXMLFile::SaveDatedCopy(KVFolioDocument&) {
    return false;
}

std::string KVFolioXMLFile::DatedCopyName(const std::string& windowTitle, const std::string& localTime) {
    return windowTitle + " " + localTime;
}
