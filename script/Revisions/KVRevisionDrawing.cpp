#include "script/Revisions/KVRevisionDrawing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Common/Core/KVSeams.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineQueries.h"
#include "engine/shape/TERect.h"
#include "engine/text/TETextBlock.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Characters/KVParagraphSpeakers.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVPrintedMarksScope.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Revisions/KVSPRevisionMarks.h"
#include "script/Revisions/KVScriptLineDecoration.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

using TextEngine::HookTable;

namespace {

// The room left between a mark and the mark location's left, in points.
constexpr int kMarkPadding = 5;
// The revision id a comparison of two scripts gives the changed text, and its mark there.
constexpr std::int32_t kComparisonRevisionID = 5;
constexpr const char* kComparisonMark = "|";
// Style bits 0 to 30 switch on the style entries 1 to 31.
constexpr int kStyleBits = 31;
// The point size of a mark before the run's own is taken.
constexpr int kMarkPointSize = 12;

KVSPText* ScreenplayTextOf(const TextEngine::Document* doc) {
    auto* owner = doc ? static_cast<KVFolioWrapper*>(doc->owner) : nullptr;
    return owner && typeid(*owner) == typeid(KVSPText) ? static_cast<KVSPText*>(owner) : nullptr;
}

bool IsPrinting(const KVSPText& text) {
    const KVGraphics* graphics = text.GetDrawingGraphics();
    return graphics ? graphics->IsPrinting() : text.IsDrawingForPrint();
}

// The "Last" display asks each drawn position for its page's governing set: the answer is kept
// for the page while the text (its engine change count, edit generation and length: a restyle
// that clears revision marks changes it too), its sets and its locked pages stay as they were,
// so a page is asked once per drawing rather than once per revised run.
struct ShownOnPage {
    const KVSPText* text = nullptr;
    std::int64_t changes = -1;
    std::uint64_t generation = 0;
    int textSize = -1;
    KVRevisionUtils::SetsState sets;
    int lockedRuns = -1;
    int pageStart = -1;
    int pageEnd = -1;
    std::int32_t id = -1;
};

ShownOnPage& LastShown() {
    static ShownOnPage shown;
    return shown;
}

// Each drawn line starts a walk of its own over the sets met on it.
std::int64_t& LineKey() {
    static std::int64_t key = 0;
    return key;
}

}  // namespace

KVHookPatch KVRevisionDrawing::Hooks() {
    return KVHookPatch()
        .Set(&HookTable::drawStyleProc, DrawStyleHook)
        .Set(&HookTable::lineDrawnProc, LineDrawnHook);
}

std::int32_t KVRevisionDrawing::GetShownRevisionID(KVSPText& text, int position) {
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    if (revisions.GetRevisionsShown() != KVRevisionMgr::kShowLast) {
        const KVRevisionObject* active = revisions.GetActiveRevision();
        return active ? active->GetID() : -1;
    }
    ShownOnPage& last = LastShown();
    const int size = text.GetTextSize();
    const std::int64_t changes = TextEngine::GetChangeCount(text.GetEngineRef());
    const int lockedRuns = text.GetTextData().GetLockedPageMgr().GetRunCount();
    if (last.text == &text && last.changes == changes && last.generation == text.GetEditGeneration() &&
        last.textSize == size && last.lockedRuns == lockedRuns && position >= last.pageStart &&
        position < last.pageEnd && last.sets.Matches(revisions))
        return last.id;
    const int page = text.GetPageIndexAt(KVRangeSpec(position), KVFolioText::PageLayout::kAsLaidOut);
    const int index = KVRevisionUtils::GetPageRevisionIndex(text, page);
    const KVGenericRange<int> range = text.ResolveRange(KVPageRangeSpec(page));
    last = ShownOnPage{&text,
                       changes,
                       text.GetEditGeneration(),
                       size,
                       KVRevisionUtils::SetsState(revisions),
                       lockedRuns,
                       std::min(range.start, range.end),
                       std::max(range.start, range.end),
                       revisions.GetRevisionID(index)};
    // A page that ends the text also holds the position at its end.
    if (last.pageEnd >= size) last.pageEnd = size + 1;
    return last.id;
}

KVRevisionDrawing::RunLook KVRevisionDrawing::StyleRun(KVSPText& text, std::int32_t id, int position,
                                                       bool printing) {
    RunLook look;
    if (id == 0) return look;
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    const bool shown = revisions.GetShowAllSets() || id == GetShownRevisionID(text, position);
    if (!shown) {
        if (revisions.GetShowAllMarks()) text.GetRevisionMarks().UpdateWalk(id);
        return look;
    }
    if (const KVRevisionObject* set = revisions.GetRevisionAt(revisions.FindRevisionIndex(id))) {
        look.styled = true;
        look.keepsColor = printing && !KVPrintPrefs::GetInstance().GetPrintColoredRevisions();
        look.color = set->GetColor();
        look.style = set->GetStyle();
    }
    text.GetRevisionMarks().UpdateWalk(id);
    return look;
}

bool KVRevisionDrawing::ShouldDrawMark(KVSPText& text, std::int32_t shownID, std::int32_t lineID,
                                       KVGenericRange<int> range) {
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    if (shownID == lineID || revisions.GetShowAllMarks()) return true;
    if (shownID <= 0) return false;
    if (range.end > range.start && text.FindRunWithMark(shownID, KVRangeSpec(range))) return true;
    const KVDeletionMgr* deletions = text.GetDeletionMgr();
    return deletions && deletions->FindRun(shownID, range);
}

const KVRevisionObject* KVRevisionDrawing::DecideLineMark(KVSPText& text, KVGenericRange<int> line,
                                                          bool* comparisonMark) {
    if (comparisonMark) *comparisonMark = false;
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    const KVDeletionMgr* deletions = text.GetDeletionMgr();
    const std::int32_t deleted = deletions ? deletions->GetHighestRevisionID(revisions, line) : -1;
    const std::int32_t met = revisions.GetLaterRevisionID(deleted, text.GetRevisionMarks().GetWalkId());
    if (met == -1) return nullptr;
    const std::int32_t shown = GetShownRevisionID(text, line.start);
    if (ShouldDrawMark(text, shown, met, {line.start, line.end + 1})) {
        const KVRevisionObject* set = revisions.GetRevisionAt(revisions.FindRevisionIndex(met));
        return set && !set->GetMark().empty() ? set : nullptr;
    }
    if (comparisonMark && met == kComparisonRevisionID && text.IsCompareText()) *comparisonMark = true;
    return nullptr;
}

KVGenericRect<int> KVRevisionDrawing::MarkBox(int pageLeft, int markLocation, int markWidth, int baseline,
                                              int ascent, int descent) {
    const int right = pageLeft + markLocation;
    const int width = markWidth + kMarkPadding;
    const int height = ascent + descent;
    return {right - width, baseline + descent - height, width, height};
}

// ---- Highlighted characters ----------------------------------------------------------------

std::string KVRevisionDrawing::GetSpeakingCharacter(KVSPText& text, int position) {
    return text.GetTextData().GetParagraphSpeakers().SpeakerAt(text, position);
}

bool KVRevisionDrawing::GetHighlightBackground(KVSPText& text, int position, KVColor* background) {
    const std::vector<KVCharacterHighlight>& highlights = text.GetTextData().GetCharacterHighlights();
    if (std::none_of(highlights.begin(), highlights.end(),
                     [](const KVCharacterHighlight& entry) { return entry.highlighted; }))
        return false;
    const std::string& speaker = text.GetTextData().GetParagraphSpeakers().SpeakerAt(text, position);
    if (speaker.empty()) return false;
    const KVCharacterHighlight highlight = text.GetTextData().LookUpCharacterHighlight(speaker);
    if (!highlight.highlighted) return false;
    if (background) *background = highlight.color;
    return true;
}

// ---- The engine hooks ---------------------------------------------------------------------

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kRevisionDrawingTagLookSeam[] = "script.KVRevisionDrawing.TagLook";
using TagLookSlot = KVSeamSlot<KVRevisionDrawing::TagLook, kRevisionDrawingTagLookSeam>;

}  // namespace

KVRevisionDrawing::TagLook KVRevisionDrawing::SetTagLook(TagLook look) {
    return std::exchange(TagLookSlot::Get(), std::move(look));
}

bool KVRevisionDrawing::DrawStyleHook(TextEngine::Document* doc, TextEngine::RunWalker*,
                                      std::int64_t textOffset, std::int64_t, TextEngine::StyleRecord* drawn) {
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text) return false;
    const int position = static_cast<int>(textOffset);
    bool changed = false;
    KVColor background;
    if (GetHighlightBackground(*text, position, &background)) {
        drawn->backColor = KVFolioUtils::ColorToEngineColor(background);
        changed = true;
    }
    const auto tagNumber = static_cast<std::uint16_t>(drawn->Slot(TextEngine::kSlotTagNumber));
    if (const TagLook& tagLook = TagLookSlot::Get(); tagNumber != 0 && tagLook) {
        KVColor color = KVColor::Unset;
        KVColor tagBackground = KVColor::Unset;
        int style = 0;
        if (tagLook(*text, tagNumber, &color, &tagBackground, &style)) {
            if (color != KVColor::Unset) drawn->textColor = KVFolioUtils::ColorToEngineColor(color);
            if (tagBackground != KVColor::Unset)
                drawn->backColor = KVFolioUtils::ColorToEngineColor(tagBackground);
            for (int bit = 0; bit < kStyleBits; ++bit)
                if (style & (1 << bit)) drawn->SetSlot(bit + 1, -1);
            changed = true;
        }
    }
    const std::int16_t id = drawn->Slot(TextEngine::kSlotCustomStyle);
    if (id == 0) return changed;
    const RunLook look = StyleRun(*text, id, position, IsPrinting(*text));
    if (!look.styled) return changed;
    if (!look.keepsColor) drawn->textColor = KVFolioUtils::ColorToEngineColor(look.color);
    for (int bit = 0; bit < kStyleBits; ++bit)
        if (look.style & (1 << bit)) drawn->SetSlot(bit + 1, -1);
    return true;
}

namespace {

// The left of the page that holds the line, in port coordinates: the line's own rectangle
// (document coordinates) against where it was drawn gives the drawing origin, and the line's page
// area its left. Nothing when the line's page area is not known.
std::optional<std::int64_t> PageLeftOfLine(TextEngine::Document* doc, const TextEngine::LineRecord* first,
                                           const TextEngine::LineRecord* last,
                                           const TextEngine::Rect& lineRect) {
    TextEngine::Rect lines = first->rect;
    for (const TextEngine::LineRecord* record = first + 1; record <= last; ++record) {
        lines.left = std::min(lines.left, record->rect.left);
        lines.top = std::min(lines.top, record->rect.top);
        lines.right = std::max(lines.right, record->rect.right);
        lines.bottom = std::max(lines.bottom, record->rect.bottom);
    }
    TextEngine::Rect page{};
    if (!TextEngine::ContainerRect(doc, first->container, &page)) return std::nullopt;
    TextEngine::ScaleDrawRect(doc, &lines);
    TextEngine::ScaleDrawRect(doc, &page);
    return lineRect.left - lines.left + page.left;
}

}  // namespace

void KVRevisionDrawing::LineDrawnHook(TextEngine::Document* doc, TextEngine::RunWalker*,
                                      std::int64_t lineStart, std::int64_t lineEnd,
                                      const TextEngine::TextBlock*, const TextEngine::LineRecord* first,
                                      const TextEngine::LineRecord* last, const TextEngine::Rect* lineRect,
                                      std::int64_t) {
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text) return;
    // The sets met on this line were walked by its runs; the next line walks afresh.
    struct NextLine {
        KVSPText& text;
        ~NextLine() { text.GetRevisionMarks().SetWalkKey(++LineKey()); }
    } nextLine{*text};
    KVGraphics* graphics = text->GetDrawingGraphics();
    if (!graphics || !first || !last || !lineRect || lineEnd <= lineStart || !text->DrawsMargins()) return;
    const std::int64_t baseline = TextEngine::LineBaseline(first, *lineRect);
    // Scene numbers beside the first line of a paragraph, the automatic continued mark after the
    // line that ends a cue.
    const bool startsParagraph = (first->flags & TextEngine::kLineFirstOfParagraph) != 0;
    const bool endsParagraph = (last->flags & TextEngine::kLineEndsParagraph) != 0;
    std::optional<std::int64_t> pageLeft;
    if (startsParagraph || endsParagraph) {
        pageLeft = PageLeftOfLine(doc, first, last, *lineRect);
        KVScriptLineDecoration::ScriptLine decorated;
        decorated.line.start = static_cast<int>(lineStart);
        decorated.line.end = static_cast<int>(lineEnd);
        decorated.line.rect = KVFolioUtils::EngineRectToRect(*lineRect);
        decorated.line.baseline = static_cast<int>(baseline);
        decorated.startsParagraph = startsParagraph && pageLeft.has_value();
        decorated.endsParagraph = endsParagraph;
        decorated.pageLeft = static_cast<int>(pageLeft.value_or(0));
        // The line drawn is on the page of its first segment: no search of the text's lines.
        if (decorated.startsParagraph) decorated.page = static_cast<int>(first->container);
        KVScriptLineDecoration::DecorateScriptLine(*text, decorated);
    }

    const KVDeletionMgr* deletions = text->GetDeletionMgr();
    if (text->GetRevisionMarks().GetWalkId() == -1 && (!deletions || deletions->GetDeletionRuns().empty()))
        return;
    if (text->GetTextData().GetRevisionMgr().GetRevisions().empty()) return;
    bool comparison = false;
    const KVGenericRange<int> line{static_cast<int>(lineStart), static_cast<int>(lineEnd) - 1};
    const KVRevisionObject* set = DecideLineMark(*text, line, &comparison);
    if (!set && !comparison) return;

    if (!pageLeft) pageLeft = PageLeftOfLine(doc, first, last, *lineRect);
    if (!pageLeft) return;
    const KVGenericRect<int> at = KVEmbeddedRefDrawing::ScaleToGraphics(
        KVFolioUtils::EngineRectToRect(TextEngine::Rect{baseline, *pageLeft, baseline, *pageLeft}),
        graphics->GetZoom());
    const KVGenericRect<int> band =
        KVEmbeddedRefDrawing::ScaleToGraphics(KVFolioUtils::EngineRectToRect(TextEngine::Rect{
                                                  lineRect->top, *pageLeft, lineRect->bottom, *pageLeft}),
                                              graphics->GetZoom());
    const MarkPlace place{at.x, at.y, band.y, band.y + band.height};
    // The page's colour goes under a mark on screen only; a printed mark needs no page.
    const int pageIndex = graphics->IsPrinting()
                              ? -1
                              : static_cast<int>(TextEngine::PageOfLineAt(text->GetEngineRef(), lineStart));
    const int pointSize = text->GetFontDesc(KVRangeSpec(line.start, line.start)).GetSize();
    KVRevisionMgr& revisions = text->GetTextData().GetRevisionMgr();
    if (set) {
        // The set's measures of its mark are kept with it.
        KVRevisionObject& drawnSet = *revisions.GetRevisionAt(revisions.FindRevisionIndex(set->GetID()));
        DrawMark(*text, *graphics, drawnSet, drawnSet.GetMark(), place, pointSize, pageIndex);
    } else if (KVRevisionObject* active = text->GetTextData().GetRevisionMgr().GetActiveRevision()) {
        DrawMark(*text, *graphics, *active, kComparisonMark, place, pointSize, pageIndex);
    }
}

void KVRevisionDrawing::DrawMark(KVSPText& text, KVGraphics& graphics, KVRevisionObject& set,
                                 const std::string& mark, const MarkPlace& place, int pointSize, int page) {
    KVFontSpec font(KVFontSpec::GetDefaultFontName(), kMarkPointSize, 0, KVColor::Black, KVColor::White);
    if (pointSize > 0) font.SetSize(pointSize);
    if (!graphics.IsPrinting()) font.SetTextColor(text.GetForegroundColor());
    const KVString markText(mark);
    KVRevisionMarkMetrics& metrics = set.GetMarkMetrics();
    if (metrics.IsStale() || metrics.GetText() != markText) {
        const KVGenericPoint<int> extent = graphics.MeasureText(markText, font);
        metrics.SetText(markText, extent);
        metrics.SetWidth(extent.x);
    }
    const KVFontMetrics fontMetrics = graphics.GetFontMetrics(font);
    const KVGenericRect<int> box = BandedMarkBox(
        MarkBox(place.pageLeft, text.GetTextData().GetRevisionMgr().GetMarkLocation(), metrics.GetWidth(),
                place.baseline, fontMetrics.GetAscent(), fontMetrics.GetDescent()),
        place.bandTop, place.bandBottom);
    // A line is drawn again over itself (a selection shown, a line redrawn): the mark is drawn on
    // the page's colour, so that it does not thicken. It stays inside its line's band: a
    // neighbouring line redrawn on its own (its highlight changed) fills its own band and would
    // otherwise cut into this line's mark, which a whole drawing leaves whole.
    if (!graphics.IsPrinting()) graphics.FillRect(box, text.GetPageColor(page));
    const int top = std::max(place.baseline - fontMetrics.GetAscent(), place.bandTop);
    const KVGenericPoint<int> at{box.Right() - metrics.GetWidth(), top};
    if (graphics.IsPrinting() && KVPrintedMarksScope::Keep(graphics, markText, at, font)) return;
    TextEngine::FlushWaitingRuns();
    graphics.DrawText(markText, at, font, false);
}

KVGenericRect<int> KVRevisionDrawing::BandedMarkBox(const KVGenericRect<int>& box, int bandTop,
                                                    int bandBottom) {
    if (bandBottom <= bandTop) return box;
    const int top = std::clamp(box.y, bandTop, bandBottom);
    const int bottom = std::clamp(box.y + box.height, top, bandBottom);
    return {box.x, top, box.width, bottom - top};
}
