/*
 * Excepts an offset when its paragraph's element type is Parenthetical; the null test must precede
 * the dereference.
 */
#include "script/Aids/KVIgnoreUncapInParentheticals.h"

#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPTextParts.h"

bool KVIgnoreUncapInParentheticals::ShouldIgnore(int offset) const {
    return mText &&
           KVSPTextParts::Of(*mText).GetElementTypeAt(KVRangeSpec(offset)) == KVElementTypes::kParenthetical;
}
