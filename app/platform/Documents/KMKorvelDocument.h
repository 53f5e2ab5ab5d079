#pragma once
// KMKorvelDocument: the document class of every screenplay, template, import and text document.

#include <memory>
#include <string>
#include <vector>

#include "app/platform/Documents/KMNSDocument.h"

// Adds the documents made without a file (blank scripts and text documents, documents from
// native XML text), the replacement of a document's content by new native text, and the save
// panel's types of the exports. Main thread only.
class KMKorvelDocument : public KMNSDocument {
public:
    // The reason a refresh of a document without content is refused.
    static constexpr const char* kRefreshWithoutDocument = "Attempting to refresh with no document.";

    KMKorvelDocument();
    ~KMKorvelDocument() override;

    // A new blank screenplay (or text document) in the shared document controller, with its
    // window controllers; its window is shown only when asked. Null when no document was made.
    enum class Show { kHidden, kShown };
    static KMKorvelDocument* DocumentWithBlankScriptDoc(Show show);
    static KMKorvelDocument* DocumentWithBlankTextDoc(Show show);
    // A document read from native XML text, in the shared document controller and shown. Data
    // that is not such a document makes nothing and adds nothing: null.
    static KMKorvelDocument* DocumentWithXmlString(const std::string& xml);

    // Gives the document a new blank screenplay (or text document); false when none was made.
    bool InitWithBlankScript();
    bool InitWithBlankText();

    // Replaces the content by the document the data holds. The data is read and checked whole
    // first: when the factory refuses it, the document is left as it was and the answer is false.
    // A type other than the native one makes the document untitled. Throws std::runtime_error
    // for a document without content.
    bool RefreshWithData(const std::string& data, const std::string& type);
    // RefreshWithData with native XML text.
    bool ReplaceWithXmlString(const std::string& xml);

    bool IsExportingBeatBoard() const;
    bool IsExportingScript() const;
    // A save-to of a script offers the ten writable types during a script export and PDF during a
    // beat-board export; everything else writes the native type only.
    std::vector<std::string> WritableTypesForSaveOperation(SaveOperation operation) override;

    // The class's own list of six types.
    static const std::vector<std::string>& WritableTypes();

private:
    static KMKorvelDocument* AddBlank(std::unique_ptr<KMKorvelDocument> document, bool made, Show show);
    KVDocumentTypes::ExportState GetExportState() const;
};
