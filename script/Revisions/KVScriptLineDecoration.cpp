#include "script/Revisions/KVScriptLineDecoration.h"

#include <algorithm>
#include <string>

#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/draw/TEDraw.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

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
    KVGraphics* graphics = script && script->DrawsMargins() ? script->GetDrawingGraphics() : nullptr;
    if (graphics == nullptr || !EndsParagraph(text, line)) return;
    DrawContinuedMark(*script, text, *graphics, line);
}

void KVScriptLineDecoration::DrawContinuedMark(KVSPText& owner, KVFolioText& text, KVGraphics& graphics,
                                               const Line& line) {
    const KVString mark(ContinuedMarkText(owner));
    if (mark.IsEmpty()) return;
    const KVGenericRange<int> cue = ParagraphTextRange(text, line.start);
    const KVString cueText =
        text.GetText(KVRangeSpec(cue.start, cue.end), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep);
    const std::string name = KVStringUtils::StripParentheses(cueText.StdString());
    const KVFontSpec font = owner.GetMarkFont(name, owner.UsesMarkColors(graphics), -1);
    // The line starts with the part of the cue it holds (all of it unless the cue wraps): the
    // mark follows that part as its font sets it, on the line's baseline.
    const int from = std::max(cue.start, line.start);
    const KVString lineText =
        from == cue.start ? cueText
                          : text.GetText(KVRangeSpec(from, cue.end), KVFolioText::CaseMapping::kAsStored,
                                         KVFolioText::EmbeddedMarks::kKeep);
    const KVFontSpec cueFont = text.GetFontDesc(KVRangeSpec(from, from));
    const int zoom = graphics.GetZoom();
    const KVGenericRect<int> lineRect = KVEmbeddedRefDrawing::ScaleToGraphics(line.rect, zoom);
    const int baseline = KVEmbeddedRefDrawing::ScaleToGraphics({0, line.baseline, 0, 0}, zoom).y;
    const KVGenericPoint<int> at{lineRect.x + graphics.MeasureText(lineText, cueFont).x,
                                 baseline - graphics.GetFontMetrics(font).GetAscent()};
    // Over the text drawn so far, as it waits.
    TextEngine::FlushWaitingRuns();
    graphics.DrawText(mark, at, font, false);
}

void KVScriptLineDecoration::DecorateScriptLine(KVSPText& text, const ScriptLine& line) {
    KVGraphics* graphics = text.GetDrawingGraphics();
    if (graphics == nullptr || line.line.end <= line.line.start || !text.DrawsMargins()) return;
    if (line.startsParagraph) DrawSceneNumbers(text, *graphics, line);
    if (!line.endsParagraph || !text.GetScript()) return;
    if (!text.GetMoreContinued().GetAutomaticCharacterContinueds()) return;
    // The marks an opening still owes are worked out as far as the drawing reaches.
    if (KVAutoContinuedsProcessor* continueds = text.GetAutoContinuedsProcessor())
        continueds->MarkThrough(line.line.start);
    const KVSPParagraphRun* run = KVSPParagraph(line.line.start, &text).GetParagraphRun();
    if (run && run->GetContinuedMark()) DrawContinuedMark(text, text, *graphics, line.line);
}

KVGenericRect<int> KVScriptLineDecoration::LeftSceneNumberBox(int pageLeft, int leftPosition, int width,
                                                              int top, int height) {
    return {pageLeft + leftPosition, top, width + kSceneNumberPad, height};
}

KVGenericRect<int> KVScriptLineDecoration::RightSceneNumberBox(int pageLeft, int rightPosition, int width,
                                                               int top, int height) {
    return {pageLeft + rightPosition - kSceneNumberPad - width, top, width + kSceneNumberPad, height};
}

void KVScriptLineDecoration::DrawSceneNumbers(KVSPText& text, KVGraphics& graphics, const ScriptLine& line) {
    KVSceneNumberMgr* numbers = text.GetTextData().GetSceneNumberMgr();
    if (!numbers || (!numbers->GetShowLeft() && !numbers->GetShowRight())) return;
    const KVString number(
        numbers->GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, KVPositionSpec(line.line.start)));
    if (number.IsEmpty()) return;
    KVFontSpec font = numbers->GetFontSpec();
    // The number takes the text's colour on screen, and when printed only with coloured text.
    font.SetTextColor(text.UsesMarkColors(graphics) ? text.GetForegroundColor() : KVColor::Black);
    const int zoom = graphics.GetZoom();
    const int pageLeft = KVEmbeddedRefDrawing::ScaleToGraphics({line.pageLeft, 0, 0, 0}, zoom).x;
    const int baseline = KVEmbeddedRefDrawing::ScaleToGraphics({0, line.line.baseline, 0, 0}, zoom).y;
    const KVFontMetrics metrics = graphics.GetFontMetrics(font);
    const int width = graphics.MeasureText(number, font).x;
    // The number stands on the line's baseline.
    const int height = metrics.GetAscent() + metrics.GetDescent();
    const int top = baseline - metrics.GetAscent();
    // Drawn from the point where its alignment in the box puts it, unclipped: the box is as high
    // as the number's line, which a drawing in the box would cut to a line box of its own.
    const auto draw = [&](const KVGenericRect<int>& box, int x) {
        TextEngine::FlushWaitingRuns();
        if (!graphics.IsPrinting()) graphics.FillRect(box, text.GetPageColor(line.page));
        graphics.DrawText(number, {x, top}, font, false);
    };
    if (numbers->GetShowLeft()) {
        const KVGenericRect<int> box =
            LeftSceneNumberBox(pageLeft, numbers->GetLeftPosition(), width, top, height);
        draw(box, box.x);
    }
    if (numbers->GetShowRight()) {
        const KVGenericRect<int> box =
            RightSceneNumberBox(pageLeft, numbers->GetRightPosition(), width, top, height);
        draw(box, box.Right() - width);
    }
}
