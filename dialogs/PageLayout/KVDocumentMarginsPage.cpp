#include "dialogs/PageLayout/KVDocumentMarginsPage.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVHeaderFooterMarginCheck.h"

namespace {

using KVNotificationNames::kPageSizeChanged;

}  // namespace

void KVDocumentMarginsPage::Save() {
    mText.SetTopMargin(GetTopMargin());
    mText.SetBottomMargin(GetBottomMargin());
    mText.SetHeaderMargin(GetHeaderMargin());
    mText.SetFooterMargin(GetFooterMargin());
    // Applies the page rectangle again, so the new margins take effect even on the same paper.
    mText.SetPaperName(GetPaperName());
    KVNotificationCenter::GetInstance().PostNotification(kPageSizeChanged, mText.GetSubjectSender());
    // The page rectangle applied again marked every line for layout; the pages are laid out once,
    // when they are next asked for (laying them out here and marking them again would lay the
    // whole text out twice).
    mText.InvalidateRange(KVRangeSpec(0, mText.GetTextLength()));
    if (KVPrintFactory* printing = KVPrintFactory::TryGetInstance()) {
        const KVPrintContext context = printing->GetDefaultPrintSpec().CreatePrintContext();
        KVHeaderFooterMarginCheck::Run(mText, context);
    }
}
