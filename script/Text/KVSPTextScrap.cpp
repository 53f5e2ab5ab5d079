// The screenplay text's scrap: copies carry the screenplay data of their paragraphs, and pastes
// put the paragraphs on fitting paragraph boundaries with their runs.

#include "script/Text/KVSPText.h"

#include <memory>

#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPScrapText.h"
#include "script/Text/KVSPSmartRange.h"

std::unique_ptr<KVFolioScrapText> KVSPText::CreateScrap(const KVFolioScrapText* model) {
    // A model of another version gets the base's scrap, which the dynamic casts below then tell
    // apart; without a model the scrap is a screenplay one.
    if (model && model->GetVersion() != KVSPScrapText::kScreenplayVersion)
        return KVMultiPageText::CreateScrap(model);
    return std::make_unique<KVSPScrapText>();
}

void KVSPText::CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& range) {
    KVMultiPageText::CopyToScrap(scrap, range);
    auto* screenplay = dynamic_cast<KVSPScrapText*>(&scrap);
    // Without a script there is no screenplay data to capture, and the scrap holds just what the
    // base copied.
    if (screenplay && mScript) screenplay->Capture(range, *mScript);
}

int KVSPText::PasteFromScrap(KVFolioScrapText& scrap, int offset) {
    int at = offset;
    if (dynamic_cast<KVSPScrapText*>(&scrap)) at = scrap.PreparePasteLocation(*this, offset);
    // The base's result is kept for AfterPasteFromScrap: a paste asked for at 40 that reports 41
    // gets its paragraph runs at 41.
    mScrapPasteOffset = KVMultiPageText::PasteFromScrap(scrap, at);
    return mScrapPasteOffset;
}

void KVSPText::AfterPasteFromScrap(KVFolioScrapText& scrap, int offset) {
    auto* screenplay = dynamic_cast<KVSPScrapText*>(&scrap);
    const int at = mScrapPasteOffset >= 0 ? mScrapPasteOffset : offset;
    // The offset serves one paste; the next call without a recorded one falls back to its
    // argument.
    mScrapPasteOffset = -1;
    if (screenplay) {
        screenplay->PasteParagraphRuns(at, *GetParagraphDataMgr());
        screenplay->PasteUserData(at, *GetParagraphDataMgr());
    }
    KVMultiPageText::AfterPasteFromScrap(scrap, offset);
}

void KVSPText::AdjustSelectionForTyping() {
    const KVGenericRange<int> selection = GetSelection();
    if (!mScript || selection.IsEmpty()) return;
    KVSPSmartRange range(*mScript);
    range.Adjust();
    // The selection is touched only when the adjusted range differs from it.
    if (range.GetRange() != selection) ChangeSelection(KVRangeSpec(range.GetRange()), CaretDisplay::kHidden);
}
