/*
 * Reads a header field's type and font from its element, then inserts the field at the end of the
 * text.
 */
#include "xml/Nodes/KVXMLDynamicLabelNodeReader.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Text/KVXMLTextNodeReader.h"
#include "xml/Values/KVXMLUtils.h"

void KVXMLDynamicLabelNodeReader::ReadAttributes() {
    mType = GetDocument().GetAttribute("Type");
    KVXMLUtils::ReadFontDesc(GetDocument(), mFontDesc);
}

void KVXMLDynamicLabelNodeReader::ApplyContent() {
    // The older name of the collated revisions is known to the field itself.
    const int kind = KVEmbeddedHeaderObject::GetKindOfName(mType);
    if (kind == 0) return;
    // The name is taken from the kind, not from the file, so an older name becomes the current
    // one.
    KVEmbeddedHeaderObject field(KVEmbeddedHeaderObject::GetKindName(kind), kind);
    if (GetOwner()) GetOwner()->SetBreakFormat({});
    const int start = mText.GetTextLength();
    mText.InsertEmbeddedRef(field, KVRangeSpec(start, start));
    // start was taken before the insertion, so the range covers just the field: if the length
    // grows from 12 to 13, it is 12 to 13.
    KVXMLTextNodeReader::ApplyRunFormat(mText, {mFontDesc},
                                        KVGenericRange<int>{start, mText.GetTextLength()});
}
