#include "script/Scenes/KVScene.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Text/KVSPText.h"

KVGenericRange<int> KVScene::GetRange() const {
    if (!mText) return {};
    return mText->ResolveRange(KVSceneRangeSpec(KVPositionSpec(mOffset), KVSceneRangeSpec::Trim::kNo));
}

std::string KVScene::GetLengthText() const {
    if (!mText) return "0";
    const KVGenericRange<int> range =
        mText->ResolveRange(KVSceneRangeSpec(KVPositionSpec(mOffset), KVSceneRangeSpec::Trim::kYes));
    return KVPageLengthUtils::GetRangeEighthsText(range, *mText);
}

std::string KVScene::GetPageLabel() const {
    if (!mText) return {};
    return mText->GetPageLabelAt(KVRangeSpec(mOffset), KVFolioText::PageLayout::kLayOut).StdString();
}

KVCastMemberList KVScene::GetCastList() const {
    const KVSPParagraphRun* run = GetParagraphRun();
    return run ? run->GetCastList() : KVCastMemberList();
}

void KVScene::SetCastList(const KVCastMemberList& castList) const {
    if (KVSPParagraphRun* run = GetParagraphRunForEdit()) run->SetCastList(castList);
}

KVSPParagraphRun* KVScene::GetParagraphRun() const {
    KVAbstractParagraphDataMgr* manager = mText ? mText->GetParagraphDataMgr() : nullptr;
    if (!manager) return nullptr;
    return dynamic_cast<KVSPParagraphRun*>(manager->GetRunAt(KVPositionSpec(mOffset)));
}

KVSPParagraphRun* KVScene::GetParagraphRunForEdit() const {
    if (KVSPParagraphRun* run = GetParagraphRun()) return run;
    KVAbstractParagraphDataMgr* manager = mText ? mText->GetParagraphDataMgr() : nullptr;
    if (!manager) return nullptr;
    auto* run = dynamic_cast<KVSPParagraphRun*>(manager->InsertRunAt(KVPositionSpec(mOffset)));
    if (run) manager->SnapRunToParagraph(*run, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0, mOffset);
    return run;
}

void KVScene::SetParagraphRun(const KVSPParagraphRun& data) const {
    KVSPParagraphRun* run = GetParagraphRunForEdit();
    if (!run) return;
    const KVGenericRange<int> range = run->GetRange();
    run->Assign(data);
    run->SetRange(range);
}
