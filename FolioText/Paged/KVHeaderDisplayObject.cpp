/*
 * Turns a header field kind into the string shown on a page. GetText chooses by kind: the label
 * comes from the paged text, the date from a string utility and the file name from a walk over the
 * open documents. Only the page label depends on the page argument.
 */
#include "FolioText/Paged/KVHeaderDisplayObject.h"

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Strings/KVStringUtils.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVMultiPageText.h"

KVHeaderDisplayObject::KVHeaderDisplayObject(int kind, KVMultiPageText* text) : mKind(kind), mText(text) {}

KVString KVHeaderDisplayObject::GetText(int page) {
    switch (mKind) {
        case KVEmbeddedHeaderObject::kPageNumberField:
            return mText ? mText->GetPageLabel(page) : KVString();
        case KVEmbeddedHeaderObject::kDateField:
            return KVString(KVStringUtils::GetShortDate());
        case KVEmbeddedHeaderObject::kFileNameField:
            return GetFileName();
        default:
            return {};
    }
}

bool KVHeaderDisplayObject::IsTitlePageOf(KVDocument* document) {
    const auto* folio = dynamic_cast<KVFolioDocument*>(document);
    // Without the null test on mText, a document whose title page text is null would match an
    // object that has no text.
    return folio != nullptr && mText != nullptr && folio->GetTitlePageText() == mText;
}

KVString KVHeaderDisplayObject::GetFileName() {
    if (mText == nullptr) return {};
    for (KVDocument* document : KVDocument::GetDocumentList()) {
        const auto* folio = dynamic_cast<KVFolioDocument*>(document);
        if (folio == nullptr) continue;
        // The main text and the title page are compared separately, so a field on either one finds
        // its document.
        if (folio->GetFolioText() != mText && !IsTitlePageOf(document)) continue;
        try {
            // The first matching document settles the answer, even when its name cannot be had.
            return KVString(document->GetDefaultFileName());
        } catch (const KVException&) {
            // A document not shown yet has no title to give.
            return {};
        }
    }
    return {};
}
