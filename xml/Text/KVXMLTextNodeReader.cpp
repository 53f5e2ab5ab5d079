#include "xml/Text/KVXMLTextNodeReader.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElement.h"
#include "script/Text/KVSPText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLUtils.h"

void KVXMLTextNodeReader::ReadAttributes() {
    KVXMLUtils::ReadFontDesc(GetDocument(), mFontDesc);
}

void KVXMLTextNodeReader::ReadContent() {
    mCharacters = GetDocument().GetText();
}

void KVXMLTextNodeReader::ApplyContent() {
    const int start = mText.GetTextLength();
    if (mCharacters.empty()) {
        // A run of the paragraph break alone: its format goes to the break, which the next
        // paragraph appends.
        if (GetOwner()) GetOwner()->SetBreakFormat(RunFormat(start));
        return;
    }
    if (GetOwner()) GetOwner()->SetBreakFormat({});
    mText.InsertTextAt(KVString(mCharacters), KVRangeSpec(start));
    ApplyRunFormat(mText, RunFormat(start), KVGenericRange<int>{start, mText.GetTextLength()});
}

std::vector<KVFontDesc> KVXMLTextNodeReader::RunFormat(int position) const {
    std::vector<KVFontDesc> layers;
    // A screenplay run starts from its element's character format.
    if (auto* script = dynamic_cast<KVSPText*>(&mText)) {
        layers.emplace_back(script->GetElement(KVRangeSpec(position)).GetFontSpec());
    }
    layers.push_back(mFontDesc);
    return layers;
}

void KVXMLTextNodeReader::ApplyRunFormat(KVFolioText& text, const std::vector<KVFontDesc>& layers,
                                         KVGenericRange<int> range) {
    for (const KVFontDesc& layer : layers) {
        // A run without format attributes changes nothing: its text is not even measured.
        if (!layer.HasAnyValid()) continue;
        text.KVFolioText::ApplyFontDesc(layer, KVRangeSpec(range), KVFolioText::UndoRecording::kNone);
    }
}
