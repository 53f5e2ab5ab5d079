/*
 * Makes the XML document objects through which native files are read and written. Both ways of
 * opening end in LoadChecked, which gets the bytes, has them parsed, checks the root's header and
 * passes the tree to CreateFromXML, where the root's type picks the class. Writing starts at
 * CreateForDocument instead, which picks the class by the kind of document and gives it an empty
 * tree. The yes-or-no questions open their input in full and discard the result, so no answer is
 * remembered between calls.
 */
#include "xml/Document/KVXMLDocumentFactory.h"

#include <exception>
#include <functional>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFile.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVMemObject.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVSPXMLDocument.h"
#include "xml/Document/KVTextXMLDocument.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// The whole file in a block of exactly its size.
KVMemObject ReadWholeFile(const KVFile& file) {
    KVFileStream stream(file, KVFileStream::kRead);
    if (stream.GetStatus() != 0) throw KVFileException(stream.GetStatus());
    const int length = stream.GetLength();
    // Tested before the block is made, so a file over the limit costs no allocation.
    if (length < 0 || static_cast<std::size_t>(length) > KVXMLFactory::kMaxDocumentBytes)
        throw KVFileException(std::string("The file is too large to be a document"));
    KVMemObject block(length);
    block.SetLength(length);
    // A length of 0 skips the read and gives an empty block; a short read is an error, so a partly
    // filled block is not handed to the parser.
    if (length > 0 && stream.Read(block.GetData(), length) != length) {
        throw KVFileException(std::string("The file ended before its length"));
    }
    return block;
}

// Whether the loaded tree's root is a native document header this program reads.
bool HasNativeRoot(const KVXML& xml) {
    if (xml.GetNodeName() != KVXMLDocument::kRootName) return false;
    const std::string type = xml.GetAttribute(KVXMLDocument::kDocumentTypeAttribute);
    if (type != KVXMLDocument::kScriptType && type != KVXMLDocument::kTextType) return false;
    // Only the lower bound is tested: version 5 passes although GetCurrentVersion gives 4, while 0
    // is refused.
    return xml.GetIntAttribute(KVXMLDocument::kVersionAttribute) >= 1;
}

}  // namespace

std::unique_ptr<KVXMLDocumentFactory> KVXMLDocumentFactory::Create() {
    return std::make_unique<KVXMLDocumentFactory>();
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::CreateForDocument(KVDocument* document) {
    std::unique_ptr<KVXMLDocument> xml;
    // The screenplay is tested first because it is a text document too and would match the second
    // test. A null document matches neither and gives null.
    if (dynamic_cast<KVSPDocument*>(document)) {
        xml = std::make_unique<KVSPXMLDocument>(KVXMLFactory::GetInstance().CreateXML());
    } else if (dynamic_cast<KVFolioDocument*>(document)) {
        xml = std::make_unique<KVTextXMLDocument>(KVXMLFactory::GetInstance().CreateXML());
    } else {
        return nullptr;
    }
    xml->SetDocument(document);
    return xml;
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::OpenFile(const KVFile& file) {
    // The lambda delays the read until it is inside LoadChecked's try block, where a failure
    // becomes null.
    return LoadChecked([&file] { return ReadWholeFile(file); });
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::OpenText(const std::string& text) {
    if (text.empty()) return nullptr;
    return LoadChecked([&text] {
        KVMemObject block(static_cast<int>(text.size()));
        block.Write(text.data(), static_cast<int>(text.size()));
        return block;
    });
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::LoadChecked(const std::function<KVMemObject()>& bytes) {
    try {
        // The bytes read are the document's own from then on: no copy of them is made.
        std::shared_ptr<KVXML> xml = KVXMLFactory::GetInstance().OpenXML(bytes());
        if (!xml || !HasNativeRoot(*xml)) return nullptr;
        return CreateFromXML(std::move(xml));
    } catch (const KVAssert&) {
        // Handlers are tried in order, so this one stands first: a failed assertion goes on to the
        // caller instead of passing for a foreign file.
        throw;
    } catch (const std::exception&) {
        // An unreadable file or a failed allocation is no native document to the caller.
        return nullptr;
    }
}

std::unique_ptr<KVXMLDocument> KVXMLDocumentFactory::CreateFromXML(std::shared_ptr<KVXML> xml) {
    if (!xml) return nullptr;
    try {
        // Both attributes are read before the tree is moved into the new document, since the move
        // leaves xml empty. Root name and version are not tested here; LoadChecked has done that
        // for its own trees.
        const std::string type = xml->GetAttribute(KVXMLDocument::kDocumentTypeAttribute);
        const bool isTemplate =
            KVXMLUtils::ToBool(xml->GetAttribute(KVXMLDocument::kTemplateAttribute), false);
        std::unique_ptr<KVXMLDocument> document;
        if (type == KVXMLDocument::kScriptType) {
            document = std::make_unique<KVSPXMLDocument>(std::move(xml));
        } else if (type == KVXMLDocument::kTextType) {
            document = std::make_unique<KVTextXMLDocument>(std::move(xml));
        } else {
            return nullptr;
        }
        document->SetTemplate(isTemplate);
        return document;
    } catch (const std::runtime_error&) {
        // A tree without a current node has no header to read.
        return nullptr;
    }
}

bool KVXMLDocumentFactory::IsDocumentFile(const KVFile& file) {
    return OpenFile(file) != nullptr;
}

bool KVXMLDocumentFactory::IsTemplateFile(const KVFile& file) {
    const auto xml = OpenFile(file);
    return xml && xml->IsTemplate();
}

// False also covers an input that could not be opened, so it does not mean a rich text.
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
