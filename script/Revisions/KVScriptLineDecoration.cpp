#include "script/Revisions/KVScriptLineDecoration.h"

#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVSPText.h"

namespace {

// The paragraph at the offset without its break.
KVGenericRange<int> ParagraphTextRange(KVFolioText& text, int offset) {
    KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
    if (paragraph.end > paragraph.start && text.GetCharacterAt(paragraph.end - 1) == u'\r') --paragraph.end;
    return paragraph;
}

// Whether the line holds the last character of its paragraph (a cue that wraps is marked once).
bool EndsParagraph(KVFolioText& text, const KVScriptLineDecoration::Line& line) {
    return line.end >= text.GetParagraphRange(line.start).end;
}

}  // namespace

std::string KVScriptLineDecoration::ContinuedMarkText(KVSPText& owner) {
    const std::string marker = owner.GetMoreContinued().GetDialogueTop();
    return marker.empty() ? std::string() : " " + marker;
}

void KVScriptLineDecoration::Decorate(KVFolioText& owner, KVFolioText& text, const Line& line,
                                      const Filter& filter) {
    if (filter && !filter(line.start)) return;
    auto* script = dynamic_cast<KVSPText*>(&owner);
    KVGraphics* graphics = script ? script->GetDrawingGraphics() : nullptr;
    if (graphics == nullptr || !EndsParagraph(text, line)) return;
    const KVString mark(ContinuedMarkText(*script));
    if (mark.IsEmpty()) return;
    const KVGenericRange<int> cue = ParagraphTextRange(text, line.start);
    const KVString cueText =
        text.GetText(KVRangeSpec(cue.start, cue.end), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep);
    const std::string name = KVStringUtils::StripParentheses(cueText.StdString());
    const KVFontSpec font = script->GetMarkFont(name, script->UsesMarkColors(*graphics), -1);
    // The cue's line starts with the cue: the mark follows the cue's text as its font sets it, on
    // the cue's baseline.
    const KVFontSpec cueFont = text.GetFontDesc(KVRangeSpec(cue.start, cue.start));
    const int zoom = graphics->GetZoom();
    const KVGenericRect<int> lineRect = KVEmbeddedRefDrawing::ScaleToGraphics(line.rect, zoom);
    const int baseline = KVEmbeddedRefDrawing::ScaleToGraphics({0, line.baseline, 0, 0}, zoom).y;
    const KVGenericPoint<int> at{lineRect.x + graphics->MeasureText(cueText, cueFont).x,
                                 baseline - graphics->GetFontMetrics(font).GetAscent()};
    graphics->DrawText(mark, at, font, false);
}
