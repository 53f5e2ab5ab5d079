#pragma once
// KMKorvelDocumentFactory: turns document data into platform documents and back.

#include <memory>
#include <optional>
#include <string>

class KMDocument;
class KMDocumentWindowController;
class KMNSDocument;

// Every platform document of the application is made here: blank scripts and text documents,
// documents read from data (chosen by the type's extension) and the new content of a refresh;
// native data is written here too. Until the application reads and writes its XML documents, no
// data makes a document and the native write is refused; tests install their own factory.
// Main thread only.
class KMKorvelDocumentFactory {
public:
    virtual ~KMKorvelDocumentFactory() = default;

    // The installed factory (this default one until another is installed).
    static KMKorvelDocumentFactory& GetInstance();
    // Installs the factory (null: the default one) and answers the previous one.
    static std::unique_ptr<KMKorvelDocumentFactory> SetInstance(
        std::unique_ptr<KMKorvelDocumentFactory> factory);

    // A new screenplay, or a new rich-text document, for the application document.
    virtual std::shared_ptr<KMDocument> NewScriptDocument(KMNSDocument& owner);
    virtual std::shared_ptr<KMDocument> NewTextDocument(KMNSDocument& owner);
    // The document the data holds, read by the reader of the extension (without its dot); null
    // when the data is not such a document (the user has been told where that is due).
    virtual std::shared_ptr<KMDocument> CreateDocument(KMNSDocument& owner, const std::string& data,
                                                       const std::string& extension,
                                                       const std::string& displayName);
    // The new content of a refresh: read and checked whole before anything of the open document
    // changes; null when the data is refused, and the open document is then as it was.
    virtual std::shared_ptr<KMDocument> RefreshDocument(KMNSDocument& owner, const std::string& data,
                                                        const std::string& extension,
                                                        const std::string& displayName);
    // The native data of the document; empty when it cannot be written (never partial data).
    virtual std::optional<std::string> WriteDocument(KMDocument* document);
    // The window controller the document made for its window, for its application document to
    // own; null when it reused its application document's controller.
    virtual std::unique_ptr<KMDocumentWindowController> GetWindowController(KMDocument& document);
    // The path of the default template; empty when there is none to read.
    virtual std::string GetDefaultTemplateURL();
};
