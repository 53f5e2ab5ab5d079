#include "xml/Text/KVXMLTextNodeReader.h"

#include <optional>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVRunFormat.h"
#include "script/Elements/KVElement.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLUtils.h"

void KVXMLTextNodeReader::ReadAttributes() {
    KVXMLUtils::ReadFontDesc(GetDocument(), mFontDesc);
}

void KVXMLTextNodeReader::ReadContent() {
    mCharacters = GetDocument().GetText();
    // Refused before the text takes any of it.
    if (GetOwner()) {
        GetOwner()->CountParagraphText(mCharacters.size());
    } else {
        KVXMLText::CheckParagraphText(mCharacters.size());
    }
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
    ApplyRunFormat(GetOwner(), mText, RunFormat(start), KVGenericRange<int>{start, mText.GetTextLength()});
}

std::vector<KVFontDesc> KVXMLTextNodeReader::RunFormat(int position) const {
    std::vector<KVFontDesc> layers;
    // A screenplay run starts from its element's character format.
    if (auto* script = dynamic_cast<KVSPTextParts*>(&mText)) {
        layers.emplace_back(script->GetElement(KVRangeSpec(position)).GetFontSpec());
    }
    layers.push_back(mFontDesc);
    return layers;
}

namespace {

// The format applying first `under` and then `over` gives: each field valid in `over` takes its
// value, the others keep those of `under`.
KVFontDesc Overlay(const KVFontDesc& under, const KVFontDesc& over) {
    KVFontDesc out = under;
    if (over.IsFontValid()) out.SetName(over.GetName());
    if (over.IsSizeValid()) out.SetSize(over.GetSize());
    if (const std::int32_t mask = over.GetValidStyles(); mask != 0) {
        const std::int32_t kept = under.GetStyle() & under.GetValidStyles() & ~mask;
        const std::int32_t validStyles = under.GetValidStyles() | mask;
        out.SetStyle(kept | (over.GetStyle() & mask));
        out.SetValidStyles(validStyles);
    }
    if (over.IsTextColorValid()) out.SetTextColor(over.GetTextColor());
    if (over.IsBackgroundColorValid()) out.SetBackgroundColor(over.GetBackgroundColor());
    if (over.IsCustomStyleValid()) out.SetCustomStyle(over.GetCustomStyle());
    if (over.IsAdornmentStyleValid()) out.SetAdornmentStyle(over.GetAdornmentStyle());
    if (over.IsTagNumberValid()) out.SetTagNumber(over.GetTagNumber());
    return out;
}

}  // namespace

void KVXMLTextNodeReader::ApplyRunFormat(KVXMLText* owner, KVFolioText& text,
                                         const std::vector<KVFontDesc>& layers, KVGenericRange<int> range) {
    if (!owner || layers.empty() || !KVXMLText::SkipsNeedlessFormats()) {
        ApplyRunFormat(text, layers, range);
        return;
    }
    // Every field is applied on its own, so the layers go on as one format: the range's format
    // is read once, not once a layer.
    KVFontDesc merged = layers.front();
    for (std::size_t i = 1; i < layers.size(); ++i) merged = Overlay(merged, layers[i]);
    if (!merged.HasAnyValid()) return;
    const std::optional<KVRunFormat> before = KVRunFormat::Of(text, range.start, range.end);
    if (before && owner->IsFormatWithoutEffect(*before, merged)) return;
    const bool changed =
        text.KVFolioText::ApplyFontDesc(merged, KVRangeSpec(range), KVFolioText::UndoRecording::kNone);
    if (before && !changed) owner->NoteFormatWithoutEffect(*before, merged);
}

void KVXMLTextNodeReader::ApplyRunFormat(KVFolioText& text, const std::vector<KVFontDesc>& layers,
                                         KVGenericRange<int> range) {
    for (const KVFontDesc& layer : layers) {
        // A run without format attributes changes nothing: its text is not even measured.
        if (!layer.HasAnyValid()) continue;
        text.KVFolioText::ApplyFontDesc(layer, KVRangeSpec(range), KVFolioText::UndoRecording::kNone);
    }
}
