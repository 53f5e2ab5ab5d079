#pragma once
// KVTextXMLDocument: the native file of a rich-text document.

#include <memory>
#include <string>

#include "Common/Notify/KVNotificationNames.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentSteps.h"

class KVFolioDocument;
class KVSPDocument;
class KVXMLText;

// Knows the top-level children of the root that a text document has and walks the write and read
// orders of KVXMLDocumentSteps over them; its attached document is a KVFolioDocument. The
// screenplay's file (KVSPXMLDocument) adds its own children through the same orders.
class KVTextXMLDocument : public KVXMLDocument {
public:
    // Posted (without sender) before the content is written.
    static constexpr const char* kBeingSavedNotification = KVNotificationNames::kDocumentBeingSaved;
    static constexpr const char* kWillSaveNotification = KVNotificationNames::kDocumentWillSave;
    static constexpr const char* kUserDataElement = "UserDocumentData";

    using KVXMLDocument::KVXMLDocument;

    std::string GetDocumentType() const override { return kTextType; }
    // Posts the two save notifications, then writes every child in the write order. Throws
    // KVException when no text document is attached.
    void Write() override;
    // Reads every child in the read order. Throws KVException when no text document is attached.
    void Read() override;

    // Appends the file's "Content" at the end of the attached text (and what a screenplay adds to
    // it), leaving the rest of the document alone; the file combiner uses it.
    virtual void ReadContent();
    // The codec of the attached document's text, made for one read or write.
    virtual std::unique_ptr<KVXMLText> CreateTextCodec();
    virtual void WriteElements(KVXMLText& codec);
    virtual void ReadElements(KVXMLText& codec);
    // Copies every "UserDocumentData" child, in order and verbatim, into the attached document's
    // user data.
    virtual void ReadUserData(KVXMLText& codec);

protected:
    // The attached document as a text document; throws KVException when there is none.
    KVFolioDocument& GetFolioDocument() const;
    // The attached document as a screenplay; null for a rich text.
    virtual KVSPDocument* GetScreenplay() const { return nullptr; }
    KVXMLStepContext MakeContext(KVXMLText& codec);
};
