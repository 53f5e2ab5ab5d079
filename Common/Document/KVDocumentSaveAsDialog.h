#pragma once
// KVDocumentSaveAsDialog: the save panel a document's Save As and Export flows run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KVDocument;

// Made for one run from the document, the format descriptions (the texts the user chooses from)
// and extensions (same order, without dot), the title and the default name. When the user
// confirms, it has the document's save-as format of the chosen description save the document;
// RunModal answers true when saved, false when cancelled, when the document has no format of that
// description or when saving failed. The platform installs the maker; tests install fakes.
class KVDocumentSaveAsDialog {
public:
    struct Request {
        KVDocument* document = nullptr;
        std::vector<std::string> descriptions;
        std::vector<std::string> extensions;
        std::string title;
        std::string defaultName;
    };
    using Maker = std::function<std::unique_ptr<KVDocumentSaveAsDialog>(const Request& request)>;

    virtual ~KVDocumentSaveAsDialog() = default;
    virtual bool RunModal(bool flag) = 0;

    // A new dialog from the installed maker; throws KVException when none is installed.
    static std::unique_ptr<KVDocumentSaveAsDialog> Create(const Request& request);
    // Installs the maker; an empty function removes it.
    static void SetMaker(Maker maker);
};
