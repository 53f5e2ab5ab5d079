#pragma once
// KVWatermarkDialog: the watermark dialog of a text document, and the factory that makes it.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Notify/KVNotificationNames.h"

class KVFolioDocument;

// Edits the document's watermark: one line of at most kMaximumLength UTF-16 units that every page
// shows. DoModal is the platform's (the base shows nothing); SetWatermark stores the text once.
// Main thread only.
class KVWatermarkDialog {
public:
    static constexpr int kMaximumLength = 57;
    // Posted from the document's text whenever the dialog stored a watermark.
    static constexpr const char* kWatermarkChanged = KVNotificationNames::kWatermarkChanged;

    // Over the document (not owned; it outlives the dialog).
    explicit KVWatermarkDialog(KVFolioDocument* document) : mDocument(document) {}
    virtual ~KVWatermarkDialog() = default;
    KVWatermarkDialog(const KVWatermarkDialog&) = delete;
    KVWatermarkDialog& operator=(const KVWatermarkDialog&) = delete;

    // Shows the dialog; the base does nothing.
    virtual void DoModal() {}

    // The document's watermark now (UTF-8); empty without a document or a paged text.
    std::string GetWatermark() const;
    // While the dialog still has its document: the text (UTF-8) replaces the watermark of the
    // document's paged text, the change is announced and redrawn, the document is marked
    // modified (even when the text is the same) and the dialog forgets the document, so that a
    // second call stores nothing.
    void SetWatermark(const std::string& text);

    KVFolioDocument* GetDocument() const { return mDocument; }

    // The first kMaximumLength UTF-16 units of the text, one fewer when the cut would split a
    // surrogate pair (a character is never halved).
    static std::u16string Limit(const std::u16string& text);

private:
    KVFolioDocument* mDocument;
};

// Makes the watermark dialog of a document: the platform installs its own (a seam the program's
// start-up fills).
class KVWatermarkDialogFactory : public KVAbstractSingleton<KVWatermarkDialogFactory> {
public:
    ~KVWatermarkDialogFactory() override = default;
    // A new dialog for the document, owned by the caller.
    virtual std::unique_ptr<KVWatermarkDialog> NewDialog(KVFolioDocument* document) = 0;
};
