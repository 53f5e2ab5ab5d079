#pragma once
// KMDocumentController: the list of the application's open documents.

#include <memory>
#include <string>
#include <vector>

class KMNSDocument;

// Owns every open application document, in the order they were added; a closed document leaves
// the list at once and is destroyed once the event loop turns, so the code that closed it may
// still finish with it. Main thread only.
class KMDocumentController {
public:
    KMDocumentController() = default;
    ~KMDocumentController();
    KMDocumentController(const KMDocumentController&) = delete;
    KMDocumentController& operator=(const KMDocumentController&) = delete;

    // The process's one controller.
    static KMDocumentController& GetShared();

    // Takes the document into the list and answers it.
    KMNSDocument& AddDocument(std::unique_ptr<KMNSDocument> document);
    // Takes the document out of the list; it is destroyed on the next turn of the event loop
    // (at once without a Qt application). Nothing for a document not in the list.
    void RemoveDocument(KMNSDocument& document);
    // Destroys the documents removed so far.
    void DestroyRemoved();
    // Closes every open document and destroys them all at once: the program's end, before the
    // services their texts need stop.
    void CloseAllDocuments();

    std::vector<KMNSDocument*> GetDocuments() const;
    // The documents front to back: the most recently added first.
    std::vector<KMNSDocument*> GetOrderedDocuments() const;
    // The display name of every open document.
    std::vector<std::string> GetDisplayNames() const;
    bool Contains(const KMNSDocument& document) const;

private:
    std::vector<std::unique_ptr<KMNSDocument>> mDocuments;
    std::vector<std::unique_ptr<KMNSDocument>> mRemoved;
};
