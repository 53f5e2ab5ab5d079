// The screenplay text's element changes: the element command, the alternates guard and the
// replacement of the element set.

#include "script/Text/KVSPText.h"

#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "script/Elements/KVElementList.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Tokens/KVSPTextCommands.h"
#include "script/Undo/KVScriptActions.h"

namespace {

std::int32_t ParagraphStyleOf(const KVElement& element) {
    return element.GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID();
}

// Whether an element of the list has the paragraph style id (signed ids, compared as stored).
bool HasParagraphStyle(const KVElementList& list, std::int32_t paragraphStyle) {
    for (const KVElement& element : list.GetElements())
        if (ParagraphStyleOf(element) == paragraphStyle) return true;
    return false;
}

// The elements of `from` whose paragraph style no element of `in` has.
std::vector<KVElement> ElementsMissingFrom(const KVElementList& from, const KVElementList& in) {
    std::vector<KVElement> missing;
    for (const KVElement& element : from.GetElements())
        if (!HasParagraphStyle(in, ParagraphStyleOf(element))) missing.push_back(element);
    return missing;
}

}  // namespace

// ---- Element changes ---------------------------------------------------------------------

void KVSPText::ApplyElement(const KVElement& element, const KVRangeSpec& range,
                            KVScript::ElementFixups fixups, KVScript::Restyle restyle,
                            KVScript::SceneNumbers sceneNumbers) {
    if (!mScript) return;
    const bool noFixups = fixups == KVScript::ElementFixups::kNone;
    auto token = KVSPTextCommands::Make(this, KVSPTextCommands::kApplyElement, element,
                                        KVSPTextCommands::Range(ResolveRange(range)), noFixups);
    if (!token.ShouldPerform()) return;
    // An element change of its own is a step that keeps what its paragraphs held, as one made by
    // the element keys is; within another edit it is part of that edit's step.
    const KVUndoScope step(GetUndoable(), KVScriptAction::kElementChange);
    mScript->ApplyElement(element, range, fixups, restyle, sceneNumbers);
}

// Every paragraph the range touches is looked at: alternates belong to Dialogue, and a paragraph
// typed otherwise would keep alternates no one can reach.
void KVSPText::SetParagraphElement(const KVElement& element, const KVRangeSpec& range,
                                   KVScript::ElementFixups fixups, KVScript::Restyle restyle,
                                   KVScript::SceneNumbers sceneNumbers) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    if (resolved.IsUnresolved()) return;
    const int last = resolved.IsEmpty() ? resolved.end : resolved.end - 1;
    for (int start = GetParagraphRange(resolved.start).start;;) {
        if (ParagraphHoldsAlternates(start)) {
            KVDialogUtils::Alert(kAltsRefusal, std::string(), KVDialogUtils::kAlertKindInformation);
            return;
        }
        const int next = GetParagraphRange(start).end;
        if (next <= start || next > last) break;
        start = next;
    }
    ApplyElement(element, range, fixups, restyle, sceneNumbers);
}

void KVSPText::ApplyElementType(KVElementTypeID type, const KVRangeSpec& range,
                                KVScript::ElementFixups fixups, KVScript::Restyle restyle) {
    if (!mScript) return;
    const KVUndoScope step(GetUndoable(), KVScriptAction::kElementChange);
    mScript->ApplyElementOfType(type, range, fixups, restyle);
}

// ---- Replacing the element set -----------------------------------------------------------

// The paragraphs of removed elements take the Action element of the set being replaced when the
// new set keeps it; otherwise (it is removed too, or the old set had none) the new set's Action
// element, given its engine style first, so that no paragraph is left on a style no element has.
// The restyled text is laid out once, after the last style.
void KVSPText::SetElements(KVElementList& newList, KVScript::Restyle restyle) {
    if (!mScript) return;
    const KVTextUpdateScope batch(*this, false);
    const KVUndoScope step(GetUndoable(), KVUndoable::kNoActionID);
    KVLayoutBatch layout(*this);
    KVScript::AddMissingStandardElements(newList);
    const KVElementList& current = mScript->GetElements();
    const std::vector<KVElement> removed = ElementsMissingFrom(current, newList);
    for (KVElement& element : newList.GetElements())
        if (!HasParagraphStyle(current, ParagraphStyleOf(element)))
            element.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID());

    KVElement replacement;
    if (const KVElement* action = current.FindByType(KVElementTypes::kAction);
        action && HasParagraphStyle(newList, ParagraphStyleOf(*action))) {
        replacement = *action;
    } else {
        KVElement& fresh = newList.GetElements()[newList.IndexOfType(KVElementTypes::kAction)];
        if (fresh.GetParagraphSpec().GetStyleSheetID().IsEmpty())
            mScript->DefineElementStyle(&fresh, KVScript::Restyle::kNo);
        replacement = fresh;
    }
    for (const KVElement& element : removed) {
        RenameElementInMacros(element.GetName(), std::string());
        RetypeParagraphsOfStyle(element, replacement);
    }
    mScript->GetElements() = newList;
    mScript->DefineElementStyles(restyle);
    layout.End();
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kElementsChanged,
                                                         mScript->GetSubjectSender());
}

void KVSPText::RenameElementInMacros(const std::string& oldName, const std::string& newName) {
    for (KVMacroObject& macro : GetMacros()) {
        if (macro.GetElement() == oldName) macro.SetElement(newName);
        if (macro.GetTransition() == oldName) macro.SetTransition(newName);
    }
}

// Each paragraph is measured again after its change, which may add or remove parentheses.
void KVSPText::RetypeParagraphsOfStyle(const KVElement& element, const KVElement& replacement) {
    const KVStyleSheetID style = element.GetParagraphSpec().GetStyleSheetID();
    for (int start = 0;;) {
        if (GetStyleSheetID(KVRangeSpec(start)).HasSameParagraphStyle(style)) {
            const KVGenericRange<int> paragraph =
                ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(start)));
            SetParagraphElement(replacement, KVRangeSpec(paragraph), KVScript::ElementFixups::kApply,
                                KVScript::Restyle::kYes, KVScript::SceneNumbers::kClear);
        }
        const int next = GetParagraphRange(start).end;
        if (next <= start || next > GetTextLength()) break;
        start = next;
    }
}
