#pragma once
// KVElementsFontDialogDataSource: the font dialog's rows over the elements dialog's working copy.

#include "dialogs/Font/KVFontDialogDataSource.h"

// The element rows read and write the elements being edited instead of the document's, so that a
// font chosen in the elements dialog reaches the document only with its OK.
class KVElementsFontDialogDataSource : public KVFontDialogDataSource {
public:
    // The working list is not owned and outlives the data source; `desc` is the element's font,
    // edited in place by the row kFirstElement + the element's index.
    KVElementsFontDialogDataSource(KVDocument* document, int elementIndex, KVFontDesc& desc,
                                   KVElementList& working)
        : KVFontDialogDataSource(document,
                                 KVFontDialogIDs::kFirstElement + static_cast<std::uint64_t>(elementIndex),
                                 &desc, nullptr, nullptr),
          mWorking(working) {}

protected:
    KVElementList* GetElements() override { return &mWorking; }

private:
    KVElementList& mWorking;
};
