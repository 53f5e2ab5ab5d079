#include "dialogs/MoreContinued/KVMoreContinuedDialog.h"

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVDocument.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"

KVMoreContinuedDialog::KVMoreContinuedDialog(KVScript& script)
    : mSettings(script.GetMoreContinued()), mScript(script) {
    if (KVFontMappingMgr* mapping = KVFontMappingMgr::TryGetInstance())
        mSettings.GetFontSpec().SetName(mapping->GetFontName(mSettings.GetFontSpec().GetName()));
}

void KVMoreContinuedDialog::Apply() {
    mScript.SetMoreContinued(mSettings);
    KVSPText* text = mScript.GetText();
    if (!text) return;
    KVMultiPageText& paged = *mScript.GetPagedText();
    paged.InvalidateRange(KVRangeSpec(paged.GetDocumentRange()));
    if (KVDocument* document = mScript.GetOwner()) document->SetModified(true);
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kScriptChanged, text);
}

std::unique_ptr<KVMoreContinuedDialogFactory> KVMoreContinuedDialogFactory::Create() {
    return std::make_unique<KVMoreContinuedDialogFactory>();
}

std::unique_ptr<KVMoreContinuedDialog> KVMoreContinuedDialogFactory::CreateDialog(KVScript& script) {
    return std::make_unique<KVMoreContinuedDialog>(script);
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kMoreContinuedDialogFactorySeam("dialogs.KVMoreContinuedDialogFactory",
                                                        &KVMoreContinuedDialogFactory::IsFilled);

}  // namespace
