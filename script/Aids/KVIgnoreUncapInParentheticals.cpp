#include "script/Aids/KVIgnoreUncapInParentheticals.h"

#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPText.h"

bool KVIgnoreUncapInParentheticals::ShouldIgnore(int offset) const {
    return mText && mText->GetElementTypeAt(KVRangeSpec(offset)) == KVElementTypes::kParenthetical;
}
