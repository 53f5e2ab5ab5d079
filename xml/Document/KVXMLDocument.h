#pragma once
// KVXMLDocument: one native file's XML tree, read into or written from a document.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Common/Files/KVPendingSave.h"
#include "Common/Files/KVSafeSave.h"
#include "xml/Cursor/KVXML.h"

class KVDocument;
class KVFileSpec;

// Owns the root header ("Korvel" with "Version", "DocumentType", "Template"), the XML text form
// and the file write; the two document kinds (KVTextXMLDocument, KVSPXMLDocument) know what lies
// below the root. Made for one read or one write and then deleted. Main thread only.
class KVXMLDocument {
public:
    static constexpr const char* kRootName = "Korvel";
    static constexpr const char* kScriptType = "Script";
    static constexpr const char* kTextType = "Text";
    static constexpr const char* kVersionAttribute = "Version";
    static constexpr const char* kDocumentTypeAttribute = "DocumentType";
    static constexpr const char* kTemplateAttribute = "Template";

    // What a complete save does to the attached document's modified state: a save of the
    // document marks it saved; a copy saved elsewhere (a dated copy) leaves it as it was.
    enum class SavedState { kMarkUnmodified, kKeepModifiedState };

    explicit KVXMLDocument(std::shared_ptr<KVXML> xml);
    virtual ~KVXMLDocument();
    KVXMLDocument(const KVXMLDocument&) = delete;
    KVXMLDocument& operator=(const KVXMLDocument&) = delete;

    // The serialised tree (UTF-8, pretty printed); throws when serialisation fails.
    virtual std::string GetXMLText();
    // GetXMLText's bytes handed to `piece` in order, in pieces (a streamed element's bytes as
    // they were made, with what keeps them: KVXML::SaveInSharedPieces); throws when
    // serialisation fails.
    virtual void WriteXMLText(const KVXML::SharedPieceSink& piece);
    // "Script" or "Text".
    virtual std::string GetDocumentType() const = 0;
    // The content below the root (the cursor stands on the root).
    virtual void Write() = 0;
    virtual void Read() = 0;

    KVDocument* GetDocument() const { return mDocument; }
    // Attaches without reading.
    void SetDocument(KVDocument* document) { mDocument = document; }
    const std::shared_ptr<KVXML>& GetXML() const { return mXML; }
    // The root's "Template" attribute as the file said it (only "Yes" is true).
    bool IsTemplate() const { return mTemplate; }
    void SetTemplate(bool isTemplate) { mTemplate = isTemplate; }

    // Attaches the document, sets its template flag from the root and reads the content.
    void ReadInto(KVDocument& document);
    // The root's "Version"; -1 when missing or not a number.
    int GetVersion() const;
    static int GetCurrentVersion() { return 4; }
    // A new tree whose root carries the header of the attached document.
    void WriteHeader();
    // WriteHeader, Write and GetXMLText; throws when any of them fails (never a partial text).
    std::string GetXMLString();
    // Writes WriteHeader's and Write's tree to the file through the safe save, as WriteXMLText
    // hands it over (a large streamed element's bytes already while Write makes it), and then, as `state`
    // says, marks the document unmodified; throws (and leaves the document modified and an existing file
    // whole) when it fails.
    void SaveToFile(const KVFileSpec& target, SavedState state = SavedState::kMarkUnmodified);
    // The same content made during the call, and its writes, flush and rename left to the save
    // thread (KVSafeSave::WriteSharedLater): the kept and streamed elements' bytes are handed
    // over by reference, the rest copied, so that the document may change at once. The
    // document's modified state is the caller's to set once the pending save has finished.
    std::shared_ptr<KVPendingSave> SaveToFileLater(const KVFileSpec& target,
                                                   KVPendingSave::Finished finished = {});

    // The template flag of a screenplay or rich-text document; false for other kinds.
    static bool IsTemplateDocument(const KVDocument& document);
    static void SetTemplateDocument(KVDocument& document, bool isTemplate);

private:
    // The producer of SaveToFile's content, made while it is written.
    KVSafeSave::RestartableProducer MakeWhileSaved();
    // What `reading` reads with the cursor on the root; the cursor is put back.
    template <class Reading>
    auto ReadAtRoot(Reading reading) const;
    std::string GetRootAttribute(const std::string& name) const;

    KVDocument* mDocument = nullptr;  // not owned
    bool mTemplate = false;
    std::shared_ptr<KVXML> mXML;
};
