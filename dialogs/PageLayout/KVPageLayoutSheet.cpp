/*
 * Holds editable copies of a document's page settings and writes them back in one go. The
 * constructor fills the steppers, paper name, colours and options from the text, and Apply sends
 * them back, the margins by way of SheetMarginsPage, which answers its getters from the sheet.
 */
#include "dialogs/PageLayout/KVPageLayoutSheet.h"

#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "dialogs/PageLayout/KVDocumentMarginsPage.h"

namespace {

// The margins page over the sheet's steppers and paper.
class SheetMarginsPage final : public KVDocumentMarginsPage {
public:
    explicit SheetMarginsPage(KVPageLayoutSheet& sheet)
        : KVDocumentMarginsPage(sheet.GetText()), mSheet(sheet) {}

    int GetTopMargin() const override { return Points(KVPageLayoutSheet::kTop); }
    int GetBottomMargin() const override { return Points(KVPageLayoutSheet::kBottom); }
    int GetHeaderMargin() const override { return Points(KVPageLayoutSheet::kHeader); }
    int GetFooterMargin() const override { return Points(KVPageLayoutSheet::kFooter); }
    std::string GetPaperName() const override { return mSheet.paperName; }

private:
    // The steppers hold inches, the margins page takes points: 1.125 inches is given as 81.
    int Points(KVPageLayoutSheet::Margin margin) const { return mSheet.GetMargin(margin).GetPoints(); }

    KVPageLayoutSheet& mSheet;
};

}  // namespace

// Has to be true before a sheet is made, since the constructor dereferences GetText().
bool KVPageLayoutSheet::CanEdit(const KVFolioDocument& document) {
    return document.GetText() != nullptr;
}

std::vector<std::string> KVPageLayoutSheet::GetPaperNames() {
    std::vector<std::string> names;
    for (const KVPaperType& paper : KVPaperTable::GetPapers()) names.push_back(paper.name);
    return names;
}

// The switcher is built before the body reads the margins: a text in speed view has margins of 0,
// which would otherwise fill the steppers.
KVPageLayoutSheet::KVPageLayoutSheet(KVFolioDocument& document)
    : mDocument(document),
      mText(*document.GetText()),
      mSwitcher(std::make_unique<KVPageViewSwitcher>(&mText)) {
    // Read in this order as the window fills its steppers.
    mMargins[kBottom].SetPoints(mText.GetBottomMargin());
    // SetPoints limits the value to 9 inches: 72 points read back as 72, but 700 as 648.
    mMargins[kTop].SetPoints(mText.GetTopMargin());
    mMargins[kFooter].SetPoints(mText.GetFooterMargin());
    mMargins[kHeader].SetPoints(mText.GetHeaderMargin());
    paperName = mText.GetPaperName();
    colors = KVPageLayoutColors::Load(mText);
    options.Load(mText);
}

KVPageLayoutSheet::~KVPageLayoutSheet() = default;

void KVPageLayoutSheet::Apply() {
    {
        // The inner block ends this scope before the document is marked modified.
        KVTextUpdateScope scope(mText, false);
        SheetMarginsPage(*this).Save();
        colors.Save(mText);
        options.Save();
    }
    mDocument.SetModified(true);
}
