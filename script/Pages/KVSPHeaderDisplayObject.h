#pragma once
// KVSPHeaderDisplayObject: what a header or footer field of a screenplay shows on a page.

#include "FolioText/Paged/KVHeaderDisplayObject.h"

class KVSPText;
class KVSPTextParts;

// The screenplay text's field displays: besides the kinds of every paged text, the scene number
// of the scene the page starts in, the last label at or before the page's start, the name of the
// active revision set and the name of the revision set that governs the page. With locked pages
// the page number is the text's page label, which is the label the locked page keeps.
class KVSPHeaderDisplayObject : public KVHeaderDisplayObject {
public:
    // The text (not owned) may be null: then the screenplay kinds give the empty text.
    KVSPHeaderDisplayObject(int kind, KVSPText* text);

    KVString GetText(int page) override;

private:
    int GetPageStart(int page) const;
    KVString GetSceneNumber(int page);
    KVString GetLabel(int page);
    KVString GetActiveRevision();
    KVString GetCollatedRevision(int page);

    KVSPTextParts* mScript;
};
