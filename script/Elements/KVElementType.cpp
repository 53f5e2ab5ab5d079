#include "script/Elements/KVElementType.h"

#include "script/Elements/KVElementNames.h"

using namespace KVElementTypes;

namespace {

using TabTargets = KVElement::KVElementType::TabTargets;

// Tab leaves a paragraph of this kind as it is.
constexpr TabTargets Stays(KVElementTypeID own) {
    return {{{own, own}, {own, own}}};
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
    // Indexed by code; code 11 has no kind and is never answered.
    static const KVElementType kinds[kCodeLimit] = {
        {kInvalid, Stays(kInvalid), kGeneral},
        {kUserDefined, Stays(kUserDefined), kAction},
        {kGeneral, Stays(kGeneral), kGeneral},
        {kSceneHeading, ByShift(kAction, kTransition), kAction},
        {kAction, ByFill(kAction, kCharacter, kSceneHeading), kCharacter},
        {kCharacter, ByFill(kParenthetical, kTransition, kAction), kTransition},
        {kParenthetical, Stays(kDialogue), kDialogue},
        {kDialogue, Stays(kParenthetical), kParenthetical},
        {kTransition, ByShift(kSceneHeading, kCharacter), kSceneHeading},
        {kShot, Stays(kShot), kAction},
        {kAct, Stays(kAct), kAction},
        {kInvalid, Stays(kInvalid), kGeneral},
        {kCastList, Stays(kCastList), kAction},
        {kNewAct, Stays(kNewAct), kSceneHeading},
        {kEndOfAct, Stays(kEndOfAct), kNewAct},
    };
    if (type < 0 || type >= kCodeLimit || type == 11) return kinds[kInvalid];
    return kinds[type];
}

KVElementTypeID KVElement::KVElementType::GetTabTypeID(KVTabShift shift, KVParagraphFill fill) const {
    return mTab.targets[fill == KVParagraphFill::kEmpty][shift == KVTabShift::kDown];
}

std::string KVElement::KVElementType::GetTabLabel() const {
    // New Act is no localized name, so End of Act's label is the standard name itself.
    return KVElementNames::DisplayName(std::string(KVElementNames::StandardName(mLabelType)));
}
