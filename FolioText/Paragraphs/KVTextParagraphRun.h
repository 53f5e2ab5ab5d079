#pragma once
// KVTextParagraphRun: the paragraph data of a rich text.

#include <memory>

#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"

class KVUserDataCollection;

// A rich-text paragraph's range and its user data. The collection is shared: a copied run
// (SetRunAt, a paste) refers to the same entries as its source.
class KVTextParagraphRun : public KVAbstractParagraphRun {
public:
    // An unresolved range and a new empty collection.
    KVTextParagraphRun();

    // Never null.
    const std::shared_ptr<KVUserDataCollection>& GetUserData() const { return mUserData; }
    // The user data's text anchors follow an edit inside the paragraph.
    void OnEdit(int delta, int offset) override;

private:
    std::shared_ptr<KVUserDataCollection> mUserData;
};
