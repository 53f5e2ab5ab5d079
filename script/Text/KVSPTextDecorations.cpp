// The page-break marks a screenplay draws around its page breaks, and the lock mark of locked
// pages. Everything here is drawn over the page the paged text has drawn; nothing enters the text.

#include "script/Text/KVSPText.h"

#include <algorithm>
#include <cstdio>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVPageRun.h"

namespace {

using Rect = KVGenericRect<int>;
namespace Types = KVElementTypes;

// The lock mark's picture and its distance right of and below the page's top-right corner
// (1/8 inch).
constexpr int kLockImage = 9;
constexpr int kLockInset = 9;
constexpr int kLockSize = 16;
// The room beside a scene number.
constexpr int kSceneNumberPad = 5;
constexpr int kLeftAlignment = 0;
constexpr int kRightAlignment = 2;

// The paragraph-format alignment codes a mark follows: centred, right, justified; else left.
int MarkAlignment(int alignment) {
    // Codes outside 1 to 3 fall back to 0, so an alignment of 7 draws as left.
    return alignment >= 1 && alignment <= 3 ? alignment : kLeftAlignment;
}

// The rectangle between an element's indents, measured from the page's left edge.
Rect BetweenIndents(const Rect& rect, int pageLeft, const KVElement* element) {
    // A script without the element type keeps the whole band it was given.
    if (!element) return rect;
    const KVParagraphSpec& spec = element->GetParagraphSpec();
    // Both indents count from the page's left edge, so the width is their difference. With
    // pageLeft 20 and indents 108 and 540, the result starts at 128 and is 432 wide. The band's
    // own x and width are dropped; only y and height survive.
    return {pageLeft + spec.GetLeftIndent(), rect.y, spec.GetRightIndent() - spec.GetLeftIndent(),
            rect.height};
}

// A cue that already ends in the marker (its last parenthetical, ignoring case and quote shapes).
bool EndsInMarker(const KVString& cue, const std::string& marker) {
    const std::string text = cue.StdString();
    // The search runs from the end, so "ANNA (V.O.) (CONT'D)" is compared by "(CONT'D)" alone.
    // Everything from that parenthesis to the end of the cue must match, and a marker that doesn't
    // begin with a parenthesis can't match.
    const std::size_t open = text.rfind('(');
    if (open == std::string::npos) return false;
    KVString last(text.substr(open));
    KVString wanted(marker);
    last.StraightenQuotes();
    wanted.StraightenQuotes();
    return last.CompareNoCase(wanted) == 0;
}

// A mark is one line of text on the line of its band: its text starts at the band's top, as the
// text's own lines do.
void DrawMarkText(KVGraphics& graphics, const KVString& text, const Rect& band, int alignment,
                  const KVFontSpec& font) {
    graphics.DrawTextInRect(text, KVGraphicsGeometry::TextBoxStartingAt(band), alignment, font, false);
}

}  // namespace

// What the marks of one page are placed by: the page, its offsets and the four mark bands.
struct KVSPText::MarkPage {
    // Counted from 0. Page 0 has no page before it, so the two top marks skip it.
    int page = 0;
    Rect frame;
    Rect clip;
    // The first offsets of this page and of the next; -1 when not laid out.
    int start = -1;
    // On the last laid-out page this stays -1, which is what keeps both bottom marks off it.
    int nextStart = -1;
    int lineHeight = 0;
    bool useColors = true;
    Rect sceneTop;
    Rect dialogueTop;
    Rect dialogueBottom;
    Rect sceneBottom;
};

// The base class draws first because the marks paint over its result, and a false from it stops
// everything here. Without a script, or in speed view, the answer is still true: the page was
// drawn, it just gets no marks.
bool KVSPText::DrawPageExtras(KVGraphics& graphics, int page, const Rect& pageRect, PageKind kind) {
    if (!KVMultiPageText::DrawPageExtras(graphics, page, pageRect, kind)) return false;
    if (!mScript || IsSpeedView()) return true;
    const MarkPage markPage = MakeMarkPage(graphics, page, pageRect);
    DrawMarks(graphics, markPage);
    DrawLockMark(graphics, markPage);
    DrawPageMarginControls(graphics, page);
    return true;
}

// Gathers the positions once, so the four marks and the lock mark agree on offsets and bands.
// Header and footer distances are measured inward from pageRect, the page as drawn, not from its
// place in the layout.
KVSPText::MarkPage KVSPText::MakeMarkPage(const KVGraphics& graphics, int page, const Rect& pageRect) {
    MarkPage m;
    m.page = page;
    m.frame = pageRect;
    m.clip = graphics.GetClipRect();
    m.start = GetPageStartOffset(page);
    m.nextStart = GetPageStartOffset(page + 1);
    m.lineHeight = GetMoreContinuedLineHeight(graphics);
    m.useColors = UsesMarkColors(graphics);
    const KVSPPageMetrics metrics = GetPageMetrics(m.lineHeight);
    const int headerTop = GetHeaderMargin() + metrics.headerHeight;
    const int footerTop = pageRect.Bottom() - GetFooterMargin();
    m.sceneTop = {pageRect.x, pageRect.y + headerTop, pageRect.width, metrics.sceneTopLine};
    // This band ends exactly where the text area begins: with a top margin of 84 and a line of 12
    // it covers 72 to 84 below the page top.
    m.dialogueTop = {pageRect.x, pageRect.y + metrics.effectiveTopMargin - metrics.dialogueTopLine,
                     pageRect.width, metrics.dialogueTopLine};
    // An empty band at the footer margin stands in until the page is known to be laid out.
    m.dialogueBottom = {pageRect.x, footerTop, pageRect.width, 0};
    // The laid-out page and the page drawn (a printed sheet, or the page in the view) differ by
    // where they stand, so the text's bottom is carried over by its distance from the page top.
    const std::optional<Rect> laidOut = GetLaidOutPageRect(page);
    if (m.start >= 0 && laidOut) {
        // For a laid-out page at y 1000 whose last line ends at 1600, drawn at y 50, the text
        // bottom becomes 1600 - 1000 + 50 = 650.
        const int textBottom = GetLastLineBottom(page, laidOut->y) - laidOut->y + pageRect.y;
        // Text reaching below the footer margin would give the band a negative height, so its top
        // stops there.
        const int top = std::min(textBottom, footerTop);
        m.dialogueBottom = {pageRect.x, top, pageRect.width, footerTop - top};
    }
    m.sceneBottom = {pageRect.x, footerTop - metrics.footerHeight - metrics.bottomLine, pageRect.width,
                     metrics.bottomLine};
    return m;
}

// Each band is tested against the clip first, so a partial repaint skips the cue searches and text
// measuring of marks it can't show.
void KVSPText::DrawMarks(KVGraphics& graphics, const MarkPage& markPage) {
    if (markPage.sceneTop.Intersects(markPage.clip)) DrawSceneTopMark(graphics, markPage);
    if (markPage.dialogueTop.Intersects(markPage.clip)) DrawDialogueTopMark(graphics, markPage);
    if (markPage.dialogueBottom.Intersects(markPage.clip)) DrawDialogueBottomMark(graphics, markPage);
    if (markPage.sceneBottom.Intersects(markPage.clip)) DrawSceneBottomMark(graphics, markPage);
}

// ---- The four marks -----------------------------------------------------------------------

void KVSPText::DrawSceneTopMark(KVGraphics& graphics, const MarkPage& m) {
    KVMoreContinued& marks = GetMoreContinued();
    // A page opened by an element that forces a new page is not a continuation, so it gets no
    // mark.
    if (m.page <= 0 || m.start < 0 || !marks.GetSceneTopOfNext() || StartsNewPage(m.start)) return;
    KVSceneNumberMgr* numbers = mTextData->GetSceneNumberMgr();
    const int heading = numbers ? numbers->FindSceneParagraph(KVPositionSpec(m.start)) : -1;
    // A heading at the page's very first offset means the scene begins here and nothing is being
    // continued.
    if (heading < 0 || heading == m.start) return;
    const KVFontSpec font = GetColoredMarkFont(m.useColors);
    const Rect rect = BetweenIndents(m.sceneTop, m.frame.x, ElementOfType(Types::kSceneHeading));
    // The fill spans the full band, not just the heading's indents, because the scene numbers are
    // drawn beside them. It must come before both text draws or it would cover them.
    FillMarkRect(graphics, m.sceneTop);
    DrawMarkText(graphics, ContinuedSceneText(m.page, heading), rect, kLeftAlignment, font);
    DrawSceneNumber(graphics, m, heading, font);
}

// The count is the number of pages since the heading's page. With the heading on page 3, page 4
// shows the plain text and page 5 adds " (2)"; a distance of 1 is never numbered.
KVString KVSPText::ContinuedSceneText(int page, int heading) {
    KVMoreContinued& marks = GetMoreContinued();
    std::string text = marks.GetSceneTop();
    const int distance = page - GetPageIndexAt(KVRangeSpec(heading, heading), PageLayout::kAsLaidOut);
    if (marks.GetContinuedNumber() && distance > 1) {
        char number[32];
        std::snprintf(number, sizeof number, " (%d)", distance);
        text += number;
    }
    return KVString(text);
}

// Dereferences the number manager without a check. The caller guarantees it, since a heading
// offset of 0 or more can only have come from that manager.
void KVSPText::DrawSceneNumber(KVGraphics& graphics, const MarkPage& m, int heading, const KVFontSpec& font) {
    KVSceneNumberMgr& numbers = *mTextData->GetSceneNumberMgr();
    const KVString number(numbers.GetParagraphDataText(0, KVPositionSpec(heading)));
    if (number.IsEmpty()) return;
    const int width = graphics.MeasureText(number, font).x + kSceneNumberPad;
    const Rect& band = m.sceneTop;
    if (numbers.GetShowLeft())
        DrawMarkText(graphics, number, {numbers.GetLeftPosition() + m.frame.x, band.y, width, band.height},
                     kLeftAlignment, font);
    // The right position is where the box ends, padding included. A number 20 wide gets a box of
    // 25; at right position 500 on a page at x 0 it starts at 475 and its text ends at 495.
    if (numbers.GetShowRight())
        DrawMarkText(graphics, number,
                     {numbers.GetRightPosition() + m.frame.x - width, band.y, width, band.height},
                     kLeftAlignment, font);
}

void KVSPText::DrawDialogueTopMark(KVGraphics& graphics, const MarkPage& m) {
    KVMoreContinued& marks = GetMoreContinued();
    const std::string marker = marks.GetDialogueTop();
    // A start of 0 is refused as well as -1, because the next test reads the character before it.
    if (m.page <= 0 || m.start <= 0 || !marks.GetTopOfNext() || marker.empty()) return;
    // Speech is needed on both sides of the break. A page that opens with a new cue, or follows
    // action, gets no mark.
    if (!IsSpeechAt(m.start) || !IsSpeechAt(m.start - 1)) return;
    KVString cue;
    bool actionSeen = false;
    bool headingSeen = false;
    // The search starts from the last character of the page before, where the interrupted speech
    // lies. The cue is taken as typed, so its own parentheticals are repeated in the mark.
    const int cueOffset = mScript->FindCharacterCue(cue, KVPositionSpec(m.start - 1), actionSeen, headingSeen,
                                                    KVScript::CueName::kAsTyped);
    // A cue already ending in the marker is used unchanged; adding it again would show it twice.
    const KVString text = EndsInMarker(cue, marker) ? cue : KVString(cue.StdString() + " " + marker);
    // Character highlights are looked up by the bare name, so the parentheses are removed for the
    // lookup only, not from the drawn text.
    const std::string name = KVStringUtils::StripParentheses(text.StdString());
    const KVFontSpec font = GetMarkFont(name, m.useColors, cueOffset);
    const KVElement* character = ElementOfType(Types::kCharacter);
    const Rect rect = BetweenIndents(m.dialogueTop, m.frame.x, character);
    FillMarkRect(graphics, m.dialogueTop);
    FillMarkRect(graphics, rect);
    const int alignment =
        character ? MarkAlignment(character->GetParagraphSpec().GetAlignment()) : kLeftAlignment;
    DrawMarkText(graphics, text, rect, alignment, font);
}

void KVSPText::DrawDialogueBottomMark(KVGraphics& graphics, const MarkPage& m) {
    KVMoreContinued& marks = GetMoreContinued();
    const std::string marker = marks.GetDialogueBottom();
    if (m.nextStart <= 0 || !marks.GetBottomOfPage() || marker.empty()) return;
    const int e = m.nextStart;
    // The first page to reach this point after a text change takes the flag and records its break
    // offset. This precedes the speech test, so the offset is stored even when no mark is drawn.
    if (GetTextChangedFlag()) {
        ClearTextChangedFlag();
        mContinuedDialogueOffset = e;
    }
    if (!IsSpeechAt(e - 1) || !IsSpeechAt(e)) return;
    const KVElement* character = ElementOfType(Types::kCharacter);
    // The band can be taller than a line, so the mark's box takes one line's height at the band's
    // top, directly under the text.
    Rect rect = BetweenIndents({m.dialogueBottom.x, m.dialogueBottom.y, m.dialogueBottom.width, m.lineHeight},
                               m.frame.x, character);
    const KVParagraphDesc format = GetParagraphDesc(KVRangeSpec(e - 1, e - 1));
    if (format.GetSpacing() != 0) {
        const KVElement paragraph = GetElement(KVRangeSpec(e - 1, e - 1));
        const int height = graphics.GetFontMetrics(paragraph.GetFontSpec()).GetHeight();
        // The mark moves down by the extra line spacing only: a font height of 12 at spacing 2
        // gives 12, at spacing 1 gives 0.
        const int move = height * format.GetSpacing() - height;
        rect.y = std::min(rect.y + std::max(move, 0), m.dialogueBottom.Bottom() - rect.height);
        // The order of the two limits matters. The first keeps the line above the band's bottom;
        // this one runs last, so in a band shorter than a line the mark stays at the top and
        // doesn't climb into the text.
        rect.y = std::max(rect.y, m.dialogueBottom.y);
    }
    KVString cue;
    bool actionSeen = false;
    bool headingSeen = false;
    const int cueOffset = mScript->FindCharacterCue(cue, KVPositionSpec(e - 1), actionSeen, headingSeen,
                                                    KVScript::CueName::kStripParentheses);
    const KVFontSpec font =
        GetMarkFont(KVStringUtils::StripParentheses(cue.StdString()), m.useColors, cueOffset);
    FillMarkRect(graphics, rect);
    const int alignment =
        character ? MarkAlignment(character->GetParagraphSpec().GetAlignment()) : kLeftAlignment;
    DrawMarkText(graphics, KVString(marker), rect, alignment, font);
}

void KVSPText::DrawSceneBottomMark(KVGraphics& graphics, const MarkPage& m) {
    KVMoreContinued& marks = GetMoreContinued();
    if (!marks.GetSceneBottomOfPage() || m.nextStart < 0 || StartsNewPage(m.nextStart)) return;
    KVSceneNumberMgr* numbers = mTextData->GetSceneNumberMgr();
    const int heading = numbers ? numbers->FindSceneParagraph(KVPositionSpec(m.nextStart)) : -1;
    // The next page opens with its own heading, so this scene ends here and isn't continued.
    if (heading == m.nextStart) return;
    const std::string marker = marks.GetSceneBottom();
    if (marker.empty()) return;
    Rect rect = BetweenIndents(m.sceneBottom, m.frame.x, ElementOfType(Types::kSceneHeading));
    // The text is right-aligned, so a right indent beyond the page would push it off the edge.
    // From x 108 on a page ending at 612, a width of 520 is cut to 504.
    rect.width = std::min(rect.width, m.frame.Right() - rect.x);
    FillMarkRect(graphics, rect);
    DrawMarkText(graphics, KVString(marker), rect, kRightAlignment, GetColoredMarkFont(m.useColors));
}

void KVSPText::DrawLockMark(KVGraphics& graphics, const MarkPage& m) {
    // The mark is for the screen only; a page not laid out has no offset to compare with the runs.
    if (IsMakingPDF() || IsPrinting() || graphics.IsPrinting() || m.start < 0) return;
    for (const KVPageRun& run : mTextData->GetLockedPageMgr().GetPageRuns()) {
        // A run counts only if it begins exactly at this page's first offset, and the first match
        // ends the search, so a page gets one mark at most.
        if (run.GetOffset() != m.start) continue;
        graphics.DrawImage(kLockImage,
                           Rect{m.frame.Right() + kLockInset, m.frame.y + kLockInset, kLockSize, kLockSize});
        return;
    }
}

// ---- Fonts, colours and helpers -------------------------------------------------------------

void KVSPText::FillMarkRect(KVGraphics& graphics, const Rect& rect) {
    // Clears what the page drew beneath a mark. In print nothing is filled, so the paper shows
    // through.
    if (!graphics.IsPrinting()) graphics.FillRect(rect, GetBackgroundColor());
}

bool KVSPText::UsesMarkColors(const KVGraphics& graphics) const {
    return !graphics.IsPrinting() || PrintsColoredText();
}

// Works on a copy of the settings' font. Black counts as "no colour chosen" and follows the
// theme's text colour, so the mark stays readable on a dark page; another colour is kept. Without
// colours the text is forced to black.
KVFontSpec KVSPText::GetColoredMarkFont(bool useColors) {
    KVFontSpec font = GetMoreContinued().GetFontSpec();
    if (!useColors) {
        font.SetTextColor(KVColor::Black);
    } else if (font.GetTextColor() == KVColor::Black) {
        font.SetTextColor(KVThemes::GetThemes().GetColor(this, KVThemeKeys::kTextColor));
    }
    return font;
}

// Changes the shared settings in place, lets GetColoredMarkFont read them, then puts the saved
// copy back. An early return between those steps would leave one character's look in the script's
// own settings.
KVFontSpec KVSPText::GetMarkFont(const std::string& name, bool useColors, int position) {
    KVMoreContinued& marks = GetMoreContinued();
    KVFontSpec& settings = marks.GetFontSpec();
    const KVFontSpec original = settings;
    if (!name.empty()) {
        const KVCharacterHighlight& highlight = mTextData->FindCharacterHighlight(name);
        // A character highlight takes precedence over the cue's formatting. Without one, the cue's
        // valid attributes are copied, unless position is -1, meaning no cue was found.
        if (highlight.highlighted) {
            settings.SetBackgroundColor(highlight.color);
        } else if (position != -1) {
            const KVFontDesc desc = GetFontDesc(KVRangeSpec(position, position));
            if (desc.IsTextColorValid()) settings.SetTextColor(desc.GetTextColor());
            if (desc.IsBackgroundColorValid()) settings.SetBackgroundColor(desc.GetBackgroundColor());
            if (desc.GetValidStyles() != 0) settings.SetStyle(desc.GetStyle());
        }
    }
    const KVFontSpec font = GetColoredMarkFont(useColors);
    settings = original;
    return font;
}

bool KVSPText::StartsNewPage(int offset) {
    const KVElement* element = GetElementAt(KVRangeSpec(offset, offset));
    return element && element->GetParagraphSpec().GetNewPage();
}

// The character cue itself doesn't count as speech, so a break directly between a cue and its
// first line draws no dialogue marks.
bool KVSPText::IsSpeechAt(int offset) {
    const KVElementTypeID type = GetElementTypeAt(KVRangeSpec(offset, offset));
    return type == Types::kDialogue || type == Types::kParenthetical;
}

// The result may be null; callers then use the full band and left alignment.
const KVElement* KVSPText::ElementOfType(KVElementTypeID type) {
    return GetElements().FindByType(type);
}

// Blocks lie in text order and their pages never go back, so the first block reaching the page
// is found by halving.
int KVSPText::GetPageStartOffset(int page) {
    using namespace TextEngine;
    if (page < 0 || page >= GetPageCount(PageLayout::kAsLaidOut)) return -1;
    // The locks must outlive the pointers taken from them, and the document is locked first
    // because the blocks handle is read from it.
    const MemoryLock docLock(GetEngineRef());
    const Document* doc = docLock.As<Document>();
    const MemoryLock blocksLock(doc->blocks);
    const TextBlock* blocks = blocksLock.As<TextBlock>();
    const TextBlock* end = blocks + GetRecordCount(doc->blocks);
    // Skips blocks that end before the page. The block found may still begin on an earlier page,
    // so its lines are checked one by one.
    const TextBlock* block =
        std::partition_point(blocks, end, [page](const TextBlock& b) { return b.endLine.container < page; });
    for (; block != end; ++block) {
        const MemoryLock linesLock(block->lines);
        const LineRecord* lines = linesLock.As<LineRecord>();
        for (std::int64_t i = 0; lines[i].flags != kLineEndRecord; ++i)
            if ((lines[i].flags & kLineFirstSegment) && lines[i].container == page)
                return static_cast<int>(block->begin + lines[i].offset);
        // A block ending past the page without a line starting on it settles the answer, since
        // later blocks can't go back.
        if (block->endLine.container > page) return -1;
    }
    return -1;
}
