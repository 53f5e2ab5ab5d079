#include "script/Elements/KVElementType.h"

#include "script/Elements/KVElementNames.h"

using namespace KVElementTypes;

namespace {

using TabTargets = KVElement::KVElementType::TabTargets;

// Tab always gives `target` (the own kind for kinds that Tab leaves as they are).
constexpr TabTargets Always(KVElementTypeID target) {
    return {{{target, target}, {target, target}}};
}
// Tab gives `plain`, or `shifted` with Shift, whatever the paragraph holds.
constexpr TabTargets ByShift(KVElementTypeID plain, KVElementTypeID shifted) {
    return {{{plain, shifted}, {plain, shifted}}};
}
// Tab gives `filled` for a paragraph with text, `empty` or `emptyShifted` for an empty one.
constexpr TabTargets ByFill(KVElementTypeID filled, KVElementTypeID empty, KVElementTypeID emptyShifted) {
    return {{{filled, filled}, {empty, emptyShifted}}};
}

}  // namespace

const KVElement::KVElementType& KVElement::KVElementType::Get(KVElementTypeID type) {
    // Indexed by code; the unused code's row is never answered.
    static const KVElementType kinds[kCodeLimit] = {
        {kInvalid, Always(kInvalid), kGeneral},
        {kUserDefined, Always(kUserDefined), kAction},
        {kGeneral, Always(kGeneral), kGeneral},
        {kSceneHeading, ByShift(kAction, kTransition), kAction},
        {kAction, ByFill(kAction, kCharacter, kSceneHeading), kCharacter},
        {kCharacter, ByFill(kParenthetical, kTransition, kAction), kTransition},
        {kParenthetical, Always(kDialogue), kDialogue},
        {kDialogue, Always(kParenthetical), kParenthetical},
        {kTransition, ByShift(kSceneHeading, kCharacter), kSceneHeading},
        {kShot, Always(kShot), kAction},
        {kAct, Always(kAct), kAction},
        {kInvalid, Always(kInvalid), kGeneral},
        {kCastList, Always(kCastList), kAction},
        {kNewAct, Always(kNewAct), kSceneHeading},
        {kEndOfAct, Always(kEndOfAct), kNewAct},
    };
    if (type < 0 || type >= kCodeLimit || type == kUnusedCode) return kinds[kInvalid];
    return kinds[type];
}

KVElementTypeID KVElement::KVElementType::GetTabTypeID(KVTabShift shift, KVParagraphFill fill) const {
    return mTab.targets[fill == KVParagraphFill::kEmpty][shift == KVTabShift::kDown];
}

std::string KVElement::KVElementType::GetTabLabel() const {
    // New Act is no localized name, so End of Act's label is the standard name itself.
    return KVElementNames::DisplayName(std::string(KVElementNames::StandardName(mLabelType)));
}
