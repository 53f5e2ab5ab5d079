/*
 * Puts an element filter and wrap questions on top of the inherited search. UpdateExcludedElements
 * takes a snapshot of the switched-off names, which AcceptMatch consults for each candidate, so a
 * change to the set counts from the next update on. The end and start hooks turn the user's answer
 * into a wrap request.
 */
#include "aids/find/KVDocFindReplace.h"

#include <algorithm>
#include <memory>

#include "Common/Core/KVSet.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogTypeImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

KVDocFindReplace::KVDocFindReplace(DisplaySource displaySource, KVSet* elementSet)
    : KVFolioFindReplace(std::move(displaySource)), mElementSet(elementSet) {}

KVSPText* KVDocFindReplace::GetScriptText() {
    return dynamic_cast<KVSPText*>(GetText());
}

void KVDocFindReplace::UpdateExcludedElements() {
    // Cleared before the early return, so names from an earlier front text cannot filter a text
    // without a script.
    mExcluded.clear();
    KVSPText* text = GetScriptText();
    if (!text || !text->GetScript()) return;
    KVSet& elements = mElementSet ? *mElementSet : text->GetTextData().GetStringSet();
    for (const KVElement& element : text->GetElements().GetElements())
        if (!elements.AddAndIsActive(KVString(element.GetName()))) mExcluded.push_back(element.GetName());
}

bool KVDocFindReplace::AcceptMatch(Words words, const KVGenericRange<int>& match) {
    KVSPText* text = GetScriptText();
    if (text && !mExcluded.empty()) {
        // The element at the match's first unit decides, even for a match that runs on into
        // another paragraph. Without an element there, the inherited check alone decides.
        const KVElement* element = text->GetElementAt(KVRangeSpec(match.start));
        if (element && std::find(mExcluded.begin(), mExcluded.end(), element->GetName()) != mExcluded.end())
            return false;
    }
    return KVFolioFindReplace::AcceptMatch(words, match);
}

void KVDocFindReplace::OnReachedTextEnd() {
    RequestWrap(AskToContinue(kContinueFromStartResource));
}

void KVDocFindReplace::OnReachedTextStart() {
    RequestWrap(AskToContinue(kContinueFromEndResource));
}

bool KVDocFindReplace::AskToContinue(int resource) {
    static const KVDialogType yesNo(std::make_shared<KVDialogTypeImp>(KVDialogType::kKindYesNo));
    const std::string message = KVStringResource(resource).GetString();
    // Alert's answer 0 stands for Yes; other answers leave the wrap unrequested.
    return KVDialogUtils::Alert(message, std::string(), KVDialogUtils::kAlertKindQuestion, yesNo) == 0;
}
