/*
 * Compares the header and footer margins with the unprintable strips at the paper's top and
 * bottom, and after the user agrees raises only the ones that are too small.
 */
#include "FolioText/Print/KVHeaderFooterMarginCheck.h"

#include <algorithm>

#include "Common/Print/KVPrintContext.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Paged/KVMultiPageText.h"

namespace KVHeaderFooterMarginCheck {

namespace {

constexpr int kFixButton = 0;

}  // namespace

bool Run(KVMultiPageText& text, const KVPrintContext& context) {
    if (text.IsSpeedView()) return false;
    const KVPrintContext::Rect paper = context.GetPaperRect();
    const KVPrintContext::Rect printable = context.GetPageRect();
    // Without a real paper size there are no strips to measure, so nothing is asked.
    if (paper.width <= 0 || paper.height <= 0) return false;
    // A paper top at -18 and a printable top at 0 give a limit of 18; a printable area reaching
    // beyond the paper gives 0, not a negative limit.
    const int topLimit = std::max(0, printable.y - paper.y);
    const int bottomLimit = std::max(0, paper.Bottom() - printable.Bottom());
    const bool headerOutside = text.GetHeaderMargin() < topLimit;
    const bool footerOutside = text.GetFooterMargin() < bottomLimit;
    if (!headerOutside && !footerOutside) return false;
    const int answer =
        KVDialogUtils::Alert(kMessage, "", KVDialogUtils::kAlertKindWarning,
                             KVDialogType::Get(KVDialogType::Role::kQuestion), nullptr, "Fix", "Ignore");
    if (answer != kFixButton) return false;
    if (headerOutside) text.SetHeaderMargin(topLimit);
    if (footerOutside) text.SetFooterMargin(bottomLimit);
    return true;
}

}  // namespace KVHeaderFooterMarginCheck
