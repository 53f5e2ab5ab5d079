#pragma once
// KVHeaderDisplayObject: what a header or footer field shows on a page.

#include "Common/Strings/KVString.h"

class KVDocument;
class KVMultiPageText;

// Made by a paged text for one kind of header field (KVMultiPageText::CreateHeaderDisplay) and
// owned by the caller: produces the field's text on a page. This one knows the kinds of every
// paged text: the page label, today's date, the file name and the (empty) watermark image; the
// screenplay kinds and every other code give the empty text.
class KVHeaderDisplayObject {
public:
    // The paged text (not owned) may be null: then only the date is known.
    KVHeaderDisplayObject(int kind, KVMultiPageText* text);
    virtual ~KVHeaderDisplayObject() = default;

    // The field's text on the page (index from 0).
    virtual KVString GetText(int page);
    // True when the document is a screenplay document whose title page is this text.
    virtual bool IsTitlePageOf(KVDocument* document);

    int GetKind() const { return mKind; }
    KVMultiPageText* GetPagedText() const { return mText; }

private:
    // The default file name of the first open document whose text, or whose title page, this
    // text is; empty when none is.
    KVString GetFileName();

    int mKind;
    KVMultiPageText* mText;
};
