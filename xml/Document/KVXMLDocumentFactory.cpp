#include "xml/Document/KVXMLDocumentFactory.h"

#include "xml/Document/KVXMLDocument.h"

// Least form: no input is a native document yet.

std::unique_ptr<KVXMLDocumentFactory> KVXMLDocumentFactory::Create() {
    return std::make_unique<KVXMLDocumentFactory>();
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::CreateForDocument(KVDocument*) {
    return nullptr;
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::OpenFile(const KVFile&) {
    return nullptr;
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::OpenText(const std::string&) {
    return nullptr;
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::CreateFromXML(std::shared_ptr<KVXML>) {
    return nullptr;
}

bool KVXMLDocumentFactory::IsDocumentFile(const KVFile& file) {
    return OpenFile(file) != nullptr;
}

bool KVXMLDocumentFactory::IsTemplateFile(const KVFile& file) {
    const auto xml = OpenFile(file);
    return xml && xml->IsTemplate();
}

bool KVXMLDocumentFactory::IsScriptFile(const KVFile& file) {
    const auto xml = OpenFile(file);
    return xml && xml->GetDocumentType() == KVXMLDocument::kScriptType;
}

bool KVXMLDocumentFactory::IsTextFile(const KVFile& file) {
    const auto xml = OpenFile(file);
    return xml && xml->GetDocumentType() == KVXMLDocument::kTextType;
}

bool KVXMLDocumentFactory::IsScriptString(const std::string& text) {
    const auto xml = OpenText(text);
    return xml && xml->GetDocumentType() == KVXMLDocument::kScriptType;
}

bool KVXMLDocumentFactory::IsTextString(const std::string& text) {
    const auto xml = OpenText(text);
    return xml && xml->GetDocumentType() == KVXMLDocument::kTextType;
}
