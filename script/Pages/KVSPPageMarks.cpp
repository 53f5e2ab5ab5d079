/*
 * Places and draws the continuation marks and the lock mark of one page, and reports what those
 * marks show without drawing them. Drawing first gathers the page's offsets and bands, then draws
 * the marks whose bands meet the clip. Whether a mark applies is decided by condition methods
 * shared between the drawing and the report, so both must go on using them: a mark drawn under a
 * different condition would no longer match what is compared. Mark fonts come from the
 * MORE/CONTINUED settings, which are changed for a moment while a speaker's font is worked out.
 */
#include "script/Pages/KVSPPageMarks.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVPageRun.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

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
    return alignment >= 1 && alignment <= 3 ? alignment : kLeftAlignment;
}

// The rectangle between an element's indents, measured from the page's left edge.
Rect BetweenIndents(const Rect& rect, int pageLeft, const KVElement* element) {
    if (!element) return rect;
    const KVParagraphSpec& spec = element->GetParagraphSpec();
    // The right indent is a position from the page's left edge, not a margin width. With the page
    // at x 20 and indents 108 and 540, the result starts at 128 and is 432 wide; the vertical
    // extent stays that of the band.
    return {pageLeft + spec.GetLeftIndent(), rect.y, spec.GetRightIndent() - spec.GetLeftIndent(),
            rect.height};
}

// A cue that already ends in the marker (its last parenthetical, ignoring case and quote shapes).
bool EndsInMarker(const KVString& cue, const std::string& marker) {
    const std::string text = cue.StdString();
    // Only the text from the last opening parenthesis on is compared: "ANNA (cont'd)" ends in
    // "(CONT'D)", but "ANNA (CONT'D) (V.O.)" does not.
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
struct KVSPPageMarks::MarkPage {
    int page = 0;
    Rect frame;
    Rect clip;
    // The first offsets of this page and of the next; -1 when not laid out.
    int start = -1;
    // The next page's start also bounds this page: the character just before it is the last one
    // here, which the bottom marks look at.
    int nextStart = -1;
    int lineHeight = 0;
    bool useColors = true;
    // The bands are in the coordinates of the frame and the clip, not those of the laid-out page.
    Rect sceneTop;
    Rect dialogueTop;
    Rect dialogueBottom;
    Rect sceneBottom;
};

bool KVSPPageMarks::sTextChanged = false;

void KVSPPageMarks::Draw(KVGraphics& graphics, int page, const Rect& pageRect) {
    const MarkPage markPage = MakeMarkPage(graphics, page, pageRect);
    DrawMarks(graphics, markPage);
    DrawLockMark(graphics, markPage);
}

KVSPPageMarks::MarkPage KVSPPageMarks::MakeMarkPage(const KVGraphics& graphics, int page,
                                                    const Rect& pageRect) {
    MarkPage m;
    m.page = page;
    m.frame = pageRect;
    m.clip = graphics.GetClipRect();
    m.start = mBands.GetPageStartOffset(page);
    m.nextStart = mBands.GetPageStartOffset(page + 1);
    m.lineHeight = mBands.GetMoreContinuedLineHeight(graphics);
    m.useColors = UsesMarkColors(graphics);
    const KVSPPageMetrics metrics = mBands.GetPageMetrics(m.lineHeight);
    const int headerTop = mText.GetHeaderMargin() + metrics.headerHeight;
    // The footer margin is measured up from the page's bottom edge; both bottom bands are placed
    // from this line.
    const int footerTop = pageRect.Bottom() - mText.GetFooterMargin();
    m.sceneTop = {pageRect.x, pageRect.y + headerTop, pageRect.width, metrics.sceneTopLine};
    // The band ends at the effective top margin, directly above the text: with a margin of 72 and
    // a line of 12 it runs from 60 to 72 below the page top.
    m.dialogueTop = {pageRect.x, pageRect.y + metrics.effectiveTopMargin - metrics.dialogueTopLine,
                     pageRect.width, metrics.dialogueTopLine};
    // An empty band at the footer stands in until the page is known to be laid out.
    m.dialogueBottom = {pageRect.x, footerTop, pageRect.width, 0};
    // The laid-out page and the page drawn (a printed sheet, or the page in the view) differ by
    // where they stand, so the text's bottom is carried over by its distance from the page top.
    const std::optional<Rect> laidOut = mBands.GetLaidOutPageRect(page);
    if (m.start >= 0 && laidOut) {
        // With the laid-out page at y 1000, its last line ending at 1650 and the drawn page at y
        // 20, the text ends at 1650 - 1000 + 20 = 670. The minimum below keeps the band's height
        // from going negative when text reaches past the footer line.
        const int textBottom = mBands.GetLastLineBottom(page, laidOut->y) - laidOut->y + pageRect.y;
        const int top = std::min(textBottom, footerTop);
        m.dialogueBottom = {pageRect.x, top, pageRect.width, footerTop - top};
    }
    m.sceneBottom = {pageRect.x, footerTop - metrics.footerHeight - metrics.bottomLine, pageRect.width,
                     metrics.bottomLine};
    return m;
}

void KVSPPageMarks::DrawMarks(KVGraphics& graphics, const MarkPage& markPage) {
    // On screen each mark fills its background before its text, so where bands overlap the later
    // mark covers the earlier one. The clip decides per band: a mark that is drawn is drawn whole.
    if (markPage.sceneTop.Intersects(markPage.clip)) DrawSceneTopMark(graphics, markPage);
    if (markPage.dialogueTop.Intersects(markPage.clip)) DrawDialogueTopMark(graphics, markPage);
    if (markPage.dialogueBottom.Intersects(markPage.clip)) DrawDialogueBottomMark(graphics, markPage);
    if (markPage.sceneBottom.Intersects(markPage.clip)) DrawSceneBottomMark(graphics, markPage);
}

// ---- The four marks -----------------------------------------------------------------------

int KVSPPageMarks::ContinuedSceneHeading(int page, int start) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    // The first page continues nothing, and a page begun by a paragraph set to start a new page
    // gets no mark.
    if (page <= 0 || start < 0 || !marks.GetSceneTopOfNext() || StartsNewPage(start)) return -1;
    KVSceneNumberMgr* numbers = mText.GetTextData().GetSceneNumberMgr();
    const int heading = numbers ? numbers->FindSceneParagraph(KVPositionSpec(start)) : -1;
    // A heading found at the page's own start means that a scene begins here, so nothing is
    // continued.
    return heading == start ? -1 : heading;
}

void KVSPPageMarks::DrawSceneTopMark(KVGraphics& graphics, const MarkPage& m) {
    const int heading = ContinuedSceneHeading(m.page, m.start);
    if (heading < 0) return;
    const KVFontSpec font = GetColoredMarkFont(m.useColors);
    const Rect rect = BetweenIndents(m.sceneTop, m.frame.x, ElementOfType(Types::kSceneHeading));
    // The whole band is filled before either text is drawn, since the scene numbers can stand
    // outside the heading's indents; a fill after them would wipe them out.
    FillMarkRect(graphics, m.sceneTop);
    DrawMarkText(graphics, ContinuedSceneText(m.page, heading), rect, kLeftAlignment, font);
    DrawSceneNumber(graphics, m, heading, font);
}

KVString KVSPPageMarks::ContinuedSceneText(int page, int heading) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    std::string text = marks.GetSceneTop();
    const int distance =
        page - mText.GetPageIndexAt(KVRangeSpec(heading, heading), KVFolioText::PageLayout::kAsLaidOut);
    // A heading on page index 3 gives the plain text on page 4 (distance 1) and adds " (2)" on
    // page 5.
    if (marks.GetContinuedNumber() && distance > 1) {
        char number[32];
        std::snprintf(number, sizeof number, " (%d)", distance);
        text += number;
    }
    return KVString(text);
}

KVString KVSPPageMarks::SceneNumberText(int heading) {
    KVSceneNumberMgr* numbers = mText.GetTextData().GetSceneNumberMgr();
    return numbers ? KVString(numbers->GetParagraphDataText(0, KVPositionSpec(heading))) : KVString();
}

void KVSPPageMarks::DrawSceneNumber(KVGraphics& graphics, const MarkPage& m, int heading,
                                    const KVFontSpec& font) {
    // The manager is dereferenced unchecked: a heading of 0 or more comes from
    // ContinuedSceneHeading, which finds none without a manager.
    KVSceneNumberMgr& numbers = *mText.GetTextData().GetSceneNumberMgr();
    const KVString number = SceneNumberText(heading);
    if (number.IsEmpty()) return;
    const int width = graphics.MeasureText(number, font).x + kSceneNumberPad;
    const Rect& band = m.sceneTop;
    if (numbers.GetShowLeft())
        DrawMarkText(graphics, number, {numbers.GetLeftPosition() + m.frame.x, band.y, width, band.height},
                     kLeftAlignment, font);
    // The right number's box ends at the right position, but its text is left-aligned in it, so
    // the pad falls after the number. At position 540, a number 12 wide gets a box from 523 to 540
    // and ends at 535.
    if (numbers.GetShowRight())
        DrawMarkText(graphics, number,
                     {numbers.GetRightPosition() + m.frame.x - width, band.y, width, band.height},
                     kLeftAlignment, font);
}

std::optional<KVSPPageMarks::Cue> KVSPPageMarks::DialogueTopCue(int page, int start) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    const std::string marker = marks.GetDialogueTop();
    if (page <= 0 || start <= 0 || !marks.GetTopOfNext() || marker.empty()) return std::nullopt;
    // Speech must stand on both sides of the page break. A new speaker's cue at the page top is
    // neither dialogue nor parenthetical, so it gets no mark.
    if (!IsSpeechAt(start) || !IsSpeechAt(start - 1)) return std::nullopt;
    KVString cue;
    bool actionSeen = false;
    bool headingSeen = false;
    // The search starts from the last character of the previous page. The cue is taken as typed
    // because its closing parenthetical decides whether the marker still has to be added.
    const int cueOffset = mText.GetScript()->FindCharacterCue(cue, KVPositionSpec(start - 1), actionSeen,
                                                              headingSeen, KVScript::CueName::kAsTyped);
    return Cue{EndsInMarker(cue, marker) ? cue : KVString(cue.StdString() + " " + marker), cueOffset};
}

void KVSPPageMarks::DrawDialogueTopMark(KVGraphics& graphics, const MarkPage& m) {
    const std::optional<Cue> top = DialogueTopCue(m.page, m.start);
    if (!top) return;
    const KVString& text = top->text;
    const std::string name = KVStringUtils::StripParentheses(text.StdString());
    const KVFontSpec font = GetMarkFont(name, m.useColors, top->offset);
    const KVElement* character = ElementOfType(Types::kCharacter);
    const Rect rect = BetweenIndents(m.dialogueTop, m.frame.x, character);
    FillMarkRect(graphics, m.dialogueTop);
    // This fill differs from the one above only where the character indents reach past the sides
    // of the page.
    FillMarkRect(graphics, rect);
    const int alignment =
        character ? MarkAlignment(character->GetParagraphSpec().GetAlignment()) : kLeftAlignment;
    DrawMarkText(graphics, text, rect, alignment, font);
}

bool KVSPPageMarks::HasDialogueBottomMark(int nextStart) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    return nextStart > 0 && marks.GetBottomOfPage() && !marks.GetDialogueBottom().empty() &&
           IsSpeechAt(nextStart - 1) && IsSpeechAt(nextStart);
}

void KVSPPageMarks::DrawDialogueBottomMark(KVGraphics& graphics, const MarkPage& m) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    const std::string marker = marks.GetDialogueBottom();
    if (m.nextStart <= 0 || !marks.GetBottomOfPage() || marker.empty()) return;
    const int e = m.nextStart;
    // The flag is taken before the speech test, so the offset is kept even when this page turns
    // out to have no mark. It is not reached when the setting is off, the marker is empty or no
    // page follows.
    if (GetTextChangedFlag()) {
        ClearTextChangedFlag();
        mContinuedDialogueOffset = e;
    }
    if (!HasDialogueBottomMark(e)) return;
    const KVElement* character = ElementOfType(Types::kCharacter);
    // The mark takes one line at the top of its band, which itself runs on down to the footer
    // line.
    Rect rect = BetweenIndents({m.dialogueBottom.x, m.dialogueBottom.y, m.dialogueBottom.width, m.lineHeight},
                               m.frame.x, character);
    const KVParagraphDesc format = mText.GetParagraphDesc(KVRangeSpec(e - 1, e - 1));
    if (format.GetSpacing() != 0) {
        const KVElement paragraph = mText.GetElement(KVRangeSpec(e - 1, e - 1));
        const int height = graphics.GetFontMetrics(paragraph.GetFontSpec()).GetHeight();
        // Line spacing above single moves the mark down by the extra lines: a font height of 12
        // with spacing 2 gives 24 - 12 = 12.
        const int move = height * format.GetSpacing() - height;
        rect.y = std::min(rect.y + std::max(move, 0), m.dialogueBottom.Bottom() - rect.height);
        // This limit comes last so that it wins in a band shorter than a line. For a band from 670
        // to 676 and a line of 12, the step before gives 664, and this brings the mark back to
        // 670, clear of the text above.
        rect.y = std::max(rect.y, m.dialogueBottom.y);
    }
    KVString cue;
    bool actionSeen = false;
    bool headingSeen = false;
    // The cue is needed only for the speaker's font here; the text drawn is the marker alone.
    const int cueOffset = mText.GetScript()->FindCharacterCue(
        cue, KVPositionSpec(e - 1), actionSeen, headingSeen, KVScript::CueName::kStripParentheses);
    const KVFontSpec font =
        GetMarkFont(KVStringUtils::StripParentheses(cue.StdString()), m.useColors, cueOffset);
    FillMarkRect(graphics, rect);
    const int alignment =
        character ? MarkAlignment(character->GetParagraphSpec().GetAlignment()) : kLeftAlignment;
    DrawMarkText(graphics, KVString(marker), rect, alignment, font);
}

bool KVSPPageMarks::HasSceneBottomMark(int nextStart) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    // A negative start means there is no laid-out page to continue on, and a paragraph set to
    // start a new page is not treated as a continuation.
    if (!marks.GetSceneBottomOfPage() || nextStart < 0 || StartsNewPage(nextStart)) return false;
    // The next page goes on with the scene unless a Scene Heading starts it: only the paragraph at
    // its start is read, never the walk back to the scene's heading.
    const bool headingStartsNext =
        mText.GetTextData().GetSceneNumberMgr() && mText.GetParagraphRange(nextStart).start == nextStart &&
        mText.GetElementTypeAt(KVRangeSpec(nextStart, nextStart)) == Types::kSceneHeading;
    return !headingStartsNext && !marks.GetSceneBottom().empty();
}

void KVSPPageMarks::DrawSceneBottomMark(KVGraphics& graphics, const MarkPage& m) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    if (!HasSceneBottomMark(m.nextStart)) return;
    const std::string marker = marks.GetSceneBottom();
    Rect rect = BetweenIndents(m.sceneBottom, m.frame.x, ElementOfType(Types::kSceneHeading));
    // The text is right-aligned, so the width is cut at the page's right edge to keep its end on
    // the page. With the edge at 612 and the left at 108, a width of 560 becomes 504.
    rect.width = std::min(rect.width, m.frame.Right() - rect.x);
    FillMarkRect(graphics, rect);
    DrawMarkText(graphics, KVString(marker), rect, kRightAlignment, GetColoredMarkFont(m.useColors));
}

bool KVSPPageMarks::StartsLockedPage(int start) {
    if (start < 0) return false;
    // A run counts only when it starts exactly at the page's first offset; one that starts further
    // down the page does not.
    for (const KVPageRun& run : mText.GetTextData().GetLockedPageMgr().GetPageRuns())
        if (run.GetOffset() == start) return true;
    return false;
}

void KVSPPageMarks::DrawLockMark(KVGraphics& graphics, const MarkPage& m) {
    // The mark stands outside the page frame, to its right, so none of the band tests apply to it.
    if (mText.IsMakingPDF() || mText.IsPrinting() || graphics.IsPrinting() || !StartsLockedPage(m.start))
        return;
    graphics.DrawImage(kLockImage,
                       Rect{m.frame.Right() + kLockInset, m.frame.y + kLockInset, kLockSize, kLockSize});
}

// Gathers the mark texts and conditions without a graphics object, and leaves the text-changed
// flag alone, so a comparison does not use up what the next drawing needs. A condition added to
// the drawing of a mark has to be reflected here too, or a page whose mark changed would compare
// equal.
KVSPPageMarks::Shown KVSPPageMarks::ShownOn(int page) {
    Shown shown;
    const int start = mBands.GetPageStartOffset(page);
    const int nextStart = mBands.GetPageStartOffset(page + 1);
    if (const std::optional<Rect> laidOut = mBands.GetLaidOutPageRect(page); start >= 0 && laidOut)
        shown.textBottom = mBands.GetLastLineBottom(page, laidOut->y) - laidOut->y;
    if (const int heading = ContinuedSceneHeading(page, start); heading >= 0) {
        shown.sceneTop = ContinuedSceneText(page, heading);
        shown.sceneNumber = SceneNumberText(heading);
    }
    if (const std::optional<Cue> top = DialogueTopCue(page, start)) shown.dialogueTop = top->text;
    shown.dialogueBottom = HasDialogueBottomMark(nextStart);
    shown.sceneBottom = HasSceneBottomMark(nextStart);
    shown.locked = StartsLockedPage(start);
    return shown;
}

KVString KVSPPageMarks::SceneNumberShownOn(int page) {
    // Uses the same heading test as the mark itself, so a page without the mark yields an empty
    // number even when its scene has one.
    const int heading = ContinuedSceneHeading(page, mBands.GetPageStartOffset(page));
    return heading >= 0 ? SceneNumberText(heading) : KVString();
}

// ---- Fonts, colours and helpers -------------------------------------------------------------

void KVSPPageMarks::FillMarkRect(KVGraphics& graphics, const Rect& rect) {
    // On screen the background hides what the page has already drawn under the mark; when
    // printing, nothing is laid over it.
    if (!graphics.IsPrinting()) graphics.FillRect(rect, mText.GetBackgroundColor());
}

bool KVSPPageMarks::UsesMarkColors(const KVGraphics& graphics) const {
    return !graphics.IsPrinting() || mText.PrintsColoredText();
}

KVFontSpec KVSPPageMarks::GetColoredMarkFont(bool useColors) {
    // A copy is taken, so the colour changes below do not reach the settings.
    KVFontSpec font = mText.GetMoreContinued().GetFontSpec();
    if (!useColors) {
        font.SetTextColor(KVColor::Black);
    } else if (font.GetTextColor() == KVColor::Black) {
        font.SetTextColor(KVThemes::GetThemes().GetColor(&mText, KVThemeKeys::kTextColor));
    }
    return font;
}

KVFontSpec KVSPPageMarks::GetMarkFont(const std::string& name, bool useColors, int position) {
    KVMoreContinued& marks = mText.GetMoreContinued();
    // This is a reference into the settings themselves, and GetColoredMarkFont reads the same
    // object, which is how the changes below reach the result. Every way out after a change must
    // restore the original, or one speaker's colours would carry over to the next mark.
    KVFontSpec& settings = marks.GetFontSpec();
    const KVFontSpec original = settings;
    if (!name.empty()) {
        // Drawing leaves the document as it was: a name without a record is not highlighted.
        const KVCharacterHighlight highlight = mText.GetTextData().LookUpCharacterHighlight(name);
        if (highlight.highlighted) {
            settings.SetBackgroundColor(highlight.color);
        } else if (position != -1) {
            const KVFontDesc desc = mText.GetFontDesc(KVRangeSpec(position, position));
            // Attributes that are not valid at the position keep their values from the settings.
            if (desc.IsTextColorValid()) settings.SetTextColor(desc.GetTextColor());
            if (desc.IsBackgroundColorValid()) settings.SetBackgroundColor(desc.GetBackgroundColor());
            if (desc.GetValidStyles() != 0) settings.SetStyle(desc.GetStyle());
        }
    }
    const KVFontSpec font = GetColoredMarkFont(useColors);
    // Restored only after the result has been copied out; in the other order the speaker's colours
    // would be lost.
    settings = original;
    return font;
}

bool KVSPPageMarks::StartsNewPage(int offset) {
    const KVElement* element = mText.GetElementAt(KVRangeSpec(offset, offset));
    // An offset without an element counts as not starting a new page.
    return element && element->GetParagraphSpec().GetNewPage();
}

bool KVSPPageMarks::IsSpeechAt(int offset) {
    const KVElementTypeID type = mText.GetElementTypeAt(KVRangeSpec(offset, offset));
    return type == Types::kDialogue || type == Types::kParenthetical;
}

const KVElement* KVSPPageMarks::ElementOfType(KVElementTypeID type) {
    // The result can be null; callers then use the full width of the band and left alignment.
    return mText.GetElements().FindByType(type);
}
