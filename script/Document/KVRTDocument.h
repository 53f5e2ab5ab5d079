#pragma once
// KVRTDocument: the document of a plain rich-text file.

#include <memory>

#include "FolioText/Display/KVFolioDocument.h"

class KVIDataStream;
class KVODataStream;
class KVRTDocumentHeader;
class KVRTText;
class KVTextInterface;

// One styled, paged text and nothing else: no script, elements, title page or boards. The
// document is its text's undo manager and follows the text's own change notifications to mark
// itself modified. Its native body is the rich-text header, the text's record and the window
// state. A stream that is no data file, holds another kind of document or comes from a newer
// format is refused before the document changes, and a stream that fails part-way leaves it as
// it was. Main thread only.
class KVRTDocument : public KVFolioDocument {
public:
    // One inch in points: the left indent of a new document, and its margin from the view's right.
    static constexpr int kDefaultIndent = 72;

    // A new empty text. The platform document (not owned) may be null.
    explicit KVRTDocument(KVPlatformDocument* platformDocument = nullptr);
    // Adopts an existing text (not null), becoming its undo manager.
    KVRTDocument(KVPlatformDocument* platformDocument, std::shared_ptr<KVRTText> text);
    ~KVRTDocument() override;
    KVRTDocument(const KVRTDocument&) = delete;
    KVRTDocument& operator=(const KVRTDocument&) = delete;

    // A plain stream is read and written as the data file it holds, so that what is saved through
    // the platform's file stream opens again. Reading throws KVNotAKorvelFileException for a
    // stream without a data-file header and KVFileVersionException for a header of another kind
    // or a newer format.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    int GetPageCount() override;
    // Runs the rich-text PDF save dialog proposing the title without its extension; true when
    // the PDF was written.
    bool SaveAsPDF() override;
    // The text refuses edits while the document is secured.
    void SetSecured(bool secured) override;
    // A KVTextDocumentPrinter over the document's print settings.
    std::unique_ptr<KVPrintMgr> CreatePrintManager() override;

    KVFolioText* GetFolioText() const override;
    KVRTText* GetText() const { return mText.get(); }
    std::shared_ptr<KVRTText> GetSharedRTText() const { return mText; }
    // The same text through its text interface.
    std::shared_ptr<KVTextInterface> GetSharedText() const;
    KVTextInterface* GetTextInterface() const;

    // Written into the header; a document read from a template keeps the template's flag.
    bool IsTemplate() const { return mTemplate; }
    void SetTemplate(bool isTemplate) { mTemplate = isTemplate; }
    // The byte size of the stream last read or written.
    int GetSavedSize() const { return mSavedSize; }

    // Whether the stream holds a rich-text document this build reads: a data-file header, then a
    // rich-text header of format 500 or later readable by format 500. Leaves the stream rewound;
    // damaged data answers false.
    static bool IsRichTextStream(KVIDataStream& stream);

private:
    void Initialize();
    void AdoptText(std::shared_ptr<KVRTText> text);
    void ApplyDefaultParagraphFormat();
    void ReadNative(KVIDataStream& stream);
    void WriteNative(KVODataStream& stream);

    std::shared_ptr<KVRTText> mText;
    bool mTemplate = false;
    int mSavedSize = 0;
};
