/*
 * Edits copies of the document's header and footer and gives them back only in Apply. The
 * constructor takes the copies and the settings from the header manager, and makes the dialog
 * itself the undo manager of both texts. InsertField works on the copy of the current tab. Apply
 * puts both copies and the settings into the manager, refits the pages and marks the document
 * modified; without it the manager keeps its texts and settings.
 */
#include "dialogs/HeaderFooter/KVHeaderDialog.h"

#include <array>
#include <cctype>

#include "Common/Document/KVDocument.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Embedded/KVEmbeddedHeaderMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

struct Field {
    const char* name;
    const char* title;
};
// The position is the field's number: entry 0 belongs to kFirstField, so moving or inserting an
// entry changes which field a type names. The range kFirstField to kLastField must span no more
// than these seven entries, as FieldOf checks only against those two constants.
constexpr std::array<Field, 7> kFields = {{{"Page #", "Page"},
                                           {"Date", "Date"},
                                           {"Scene #", "Scene"},
                                           {"Label", "Label"},
                                           {"Active Revision", "Active Revision"},
                                           {"Collated Revisions", "Collated Revisions"},
                                           {"File Name", "File Name"}}};

const Field* FieldOf(int type) {
    if (type < KVHeaderDialog::kFirstField || type > KVHeaderDialog::kLastField) return nullptr;
    return &kFields[static_cast<std::size_t>(type - KVHeaderDialog::kFirstField)];
}

// The text as the document keeps it: white, no invisibles, the caret at its start.
void Settle(KVFolioText& text) {
    text.SetBackgroundColor(KVColor::White);
    text.SetShowInvisibles(false);
    text.SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
}

}  // namespace

KVHeaderDialog::KVHeaderDialog(KVMultiPageText& text, KVDocument* document)
    : mText(text), mDocument(document) {
    const KVHeaderMgr& manager = text.GetMultiPageData().headerMgr;
    const KVGenericRect<int> paper = KVPrintAreaInfo::GetCurrentPaperRect();
    mHeader = std::shared_ptr<KVFolioText>(manager.CreateHeaderText(paper));
    mFooter = std::shared_ptr<KVFolioText>(manager.CreateFooterText(paper));
    for (KVFolioText* copy : {mHeader.get(), mFooter.get()}) {
        copy->SetUndoMgr(this);
        // The fields show as their names in a frame while they are edited.
        std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<KVEmbeddedHeaderMsgHandler>();
        copy->ExchangeMsgHandler(handler);
    }
    showHeader = manager.headerVisible;
    headerOnFirstPage = manager.headerFirstPage;
    showFooter = manager.footerVisible;
    footerOnFirstPage = manager.footerFirstPage;
    // The dialog's number is one higher than the manager's: a stored 0 shows as 1, and Apply
    // subtracts the 1 again.
    firstPage = manager.startingPage + 1;
}

KVHeaderDialog::~KVHeaderDialog() {
    // The texts' undo records refer to them: they go first.
    ClearAll();
    // GetCurrentText shares ownership of the copies, so one may outlive the dialog; it must not
    // keep a pointer to an undo manager that is gone.
    for (KVFolioText* copy : {mHeader.get(), mFooter.get()}) copy->SetUndoMgr(nullptr);
}

std::string KVHeaderDialog::GetFieldName(int type) {
    const Field* field = FieldOf(type);
    return field ? field->name : std::string();
}

std::string KVHeaderDialog::GetFieldButtonTitle(int type) {
    const Field* field = FieldOf(type);
    return field ? field->title : std::string();
}

bool KVHeaderDialog::IsIntegerText(const std::string& text) {
    if (text.empty()) return true;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return true;  // a sign alone, while typing
    // "-12" is checked from its second character and passes; "1-2" fails at the sign. The cast is
    // needed because isdigit is undefined for negative char values other than EOF.
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

std::shared_ptr<KVFolioText> KVHeaderDialog::GetCurrentText() const {
    switch (mTab) {
        case Tab::kHeader:
            return mHeader;
        case Tab::kFooter:
            return mFooter;
        case Tab::kOptions:
            break;
    }
    // The Options tab has no text, and InsertField takes the null as a reason to do nothing.
    return nullptr;
}

void KVHeaderDialog::SelectTab(Tab tab) {
    // Both copies record into this one manager, so opening either text tab drops the records and
    // an undo there cannot reach back into the other text. Choosing the tab already shown drops
    // them too, while opening Options keeps them.
    if (tab != Tab::kOptions) ClearAll();
    mTab = tab;
}

void KVHeaderDialog::InsertField(int type) {
    const std::shared_ptr<KVFolioText> text = GetCurrentText();
    const Field* field = FieldOf(type);
    if (!text || !field) return;
    {
        // The inner block closes the undo scope before the redraw, so the step holds the insertion
        // alone.
        const KVUndoScope undo(text->GetUndoable(), kInsertFieldAction);
        KVEmbeddedHeaderObject object(field->name, type);
        text->InsertEmbeddedRefAtSelection(object);
    }
    text->Redraw();
}

void KVHeaderDialog::Apply() {
    Settle(*mHeader);
    Settle(*mFooter);
    KVHeaderMgr& manager = mText.GetMultiPageData().headerMgr;
    manager.ReplaceText(KVHeaderMgr::Part::kHeader, *mHeader);
    manager.ReplaceText(KVHeaderMgr::Part::kFooter, *mFooter);
    manager.headerVisible = showHeader;
    manager.headerFirstPage = headerOnFirstPage;
    manager.footerVisible = showFooter;
    manager.footerFirstPage = footerOnFirstPage;
    manager.startingPage = firstPage - 1;
    // This follows the new texts and flags and precedes the refit, so that the refit does not rest
    // on heights of the replaced texts.
    manager.InvalidateHeights();
    mText.RefitToPageInsets();
    mText.Redraw();
    // The document may be null; the changes then still reach the text, with nothing to mark as
    // modified.
    if (mDocument) mDocument->SetModified(true);
}
