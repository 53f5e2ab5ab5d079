#pragma once
// The native file's XML layer for tests of the documents above it: a fake XML document factory
// whose "files" are short words naming what the file holds, and a document factory that reads a
// parsed file straight into the new document.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Common/Core/KVException.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace apptest {

// What the fake XML layer was asked to do.
struct XMLLog {
    int reads = 0;
    // The next reads throw, as a file whose content is damaged below its root does.
    bool readThrows = false;
    // The native text written; a write throws when `writeThrows`.
    std::string writtenText = "<Korvel DocumentType=\"Script\"/>";
    bool writeThrows = false;
};

// A parsed file of a given document type; reading it counts the read.
class FakeXMLDocument : public KVXMLDocument {
public:
    FakeXMLDocument(std::string type, bool isTemplate, XMLLog& log)
        : KVXMLDocument(std::shared_ptr<KVXML>(KVXMLFactory::GetInstance().CreateXML())),
          mType(std::move(type)),
          mLog(log) {
        SetTemplate(isTemplate);
        // The root the file would have, so that reading takes its header as from a real file.
        GetXML()->CreateDocument(kRootName);
        GetXML()->SetIntAttribute(kVersionAttribute, GetCurrentVersion());
        GetXML()->SetAttribute(kDocumentTypeAttribute, mType);
        GetXML()->SetAttribute(kTemplateAttribute, isTemplate ? "Yes" : "No");
    }
    std::string GetDocumentType() const override { return mType; }
    void Write() override {
        if (mLog.writeThrows) throw KVException("cannot write", 0);
    }
    void Read() override {
        ++mLog.reads;
        if (mLog.readThrows) throw KVException("damaged content", 0);
    }
    std::string GetXMLText() override { return mLog.writtenText; }
    void WriteXMLText(const KVXML::SharedPieceSink& piece) override { piece(mLog.writtenText, nullptr); }

private:
    std::string mType;
    XMLLog& mLog;
};

// The files: "Script", "Text" or any other word as the document type, followed by " template"
// for a template; "damaged" and the empty text are no native file.
class FakeXMLDocumentFactory : public KVXMLDocumentFactory {
public:
    explicit FakeXMLDocumentFactory(XMLLog& log) : mLog(log) {}

    std::unique_ptr<KVXMLDocument> OpenText(const std::string& text) override {
        if (text.empty() || text == "damaged") return nullptr;
        const std::string suffix = " template";
        const bool isTemplate = text.size() > suffix.size() && text.ends_with(suffix);
        return std::make_unique<FakeXMLDocument>(
            isTemplate ? text.substr(0, text.size() - suffix.size()) : text, isTemplate, mLog);
    }
    std::unique_ptr<KVXMLDocument> CreateForDocument(KVDocument* document) override {
        auto xml = std::make_unique<FakeXMLDocument>(KVXMLDocument::kScriptType, false, mLog);
        xml->SetDocument(document);
        return xml;
    }

private:
    XMLLog& mLog;
};

// The document factory with the native file's reader left out: the parsed file is read straight
// into the document (the reader itself is the XML layer's and tested there).
class DirectReadFactory : public KMKorvelDocumentFactory {
protected:
    void ReadNativeContent(KVFolioDocument& document, KVXMLDocument& xml) override { xml.ReadInto(document); }
};

// Installs the fake XML layer and the direct-read factory for a test, and the defaults after it.
class FakeXMLLayer {
public:
    FakeXMLLayer() {
        KVXMLDocumentFactory::SetInstance(std::make_unique<FakeXMLDocumentFactory>(log));
        KMKorvelDocumentFactory::SetInstance(std::make_unique<DirectReadFactory>());
    }
    ~FakeXMLLayer() {
        KMKorvelDocumentFactory::SetInstance(nullptr);
        KVXMLDocumentFactory::SetInstance(nullptr);
    }
    FakeXMLLayer(const FakeXMLLayer&) = delete;
    FakeXMLLayer& operator=(const FakeXMLLayer&) = delete;

    KMKorvelDocumentFactory& Factory() const { return KMKorvelDocumentFactory::GetInstance(); }

    XMLLog log;
};

}  // namespace apptest
