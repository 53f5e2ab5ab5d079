/*
 * Measures, places and draws one outline row. The height methods give 0 for a hidden line, and
 * each rectangle starts at the bottom of the nearest shown line above it, so the lines close up
 * without gaps. Positions are worked out anew on each call from the header rectangle, the fonts
 * and the switches, with nothing cached.
 */
#include "script/Panes/KVOutlineRow.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPParagraphIterator.h"

namespace {

// Clears the flag in a copy before the base class sees it, so the caller's flags stay as they
// were.
KVSceneItemImp::Flags WithoutHighlight(KVSceneItemImp::Flags flags) {
    flags.highlighted = false;
    return flags;
}

// The title is measured in bold as well, since a bold face can have a different line height from
// the plain one.
KVFontSpec TitleFont(const KVFontSpec& font) {
    KVFontSpec bold = font;
    bold.SetStyle(KVFontSpec::kBold);
    return bold;
}

}  // namespace

KVOutlineRow::KVOutlineRow(int sceneIndex, int width, KVScript* script, const KVGraphics& graphics,
                           const KVFontSpec& font, Flags flags, Lines lines, int top, int left)
    : KVSceneItemImp(font, graphics, script, sceneIndex, WithoutHighlight(flags)),
      mLines(lines),
      mWidth(width),
      mTop(top),
      mLeft(left) {}

int KVOutlineRow::GetActionLineHeight() {
    return mLines.action ? GetLineHeight(GetGraphics(), GetFont()) : 0;
}

int KVOutlineRow::GetTitleLineHeight() {
    return mLines.title ? GetLineHeight(GetGraphics(), TitleFont(GetFont())) : 0;
}

int KVOutlineRow::GetSummaryLineHeight() {
    return mLines.summary ? GetLineHeight(GetGraphics(), GetFont()) : 0;
}

// With four lines of 12 points each, the height is 48 + 3 + 3 + 6 = 60; hiding the summary makes
// it 48.
int KVOutlineRow::GetRowHeight() {
    return GetHeaderLineHeight() + GetTitleLineHeight() + GetSummaryLineHeight() + GetActionLineHeight() +
           GetTopInset() + GetBottomInset() + 6;
}

KVOutlineRow::Rect KVOutlineRow::GetBounds() {
    return {mLeft, mTop, mWidth, GetRowHeight()};
}

KVOutlineRow::Rect KVOutlineRow::GetActionRect() {
    const Rect header = GetHeaderRect();
    return {header.x, header.y + header.height, header.width, GetActionLineHeight()};
}

KVOutlineRow::Rect KVOutlineRow::GetTitleRect() {
    const Rect above = mLines.action ? GetActionRect() : GetHeaderRect();
    return {above.x, above.y + above.height, above.width, GetTitleLineHeight()};
}

// If the header ends at 18 and each line is 12 tall, the action starts at 18, the title at 30 and
// the summary at 42. With the title hidden the summary moves up to 30.
KVOutlineRow::Rect KVOutlineRow::GetBodyRect() {
    Rect above = mLines.title ? GetTitleRect() : (mLines.action ? GetActionRect() : GetHeaderRect());
    return {above.x, above.y + above.height, above.width, GetSummaryLineHeight()};
}

void KVOutlineRow::DrawBody() {
    if (mLines.title) DrawTitle();
    if (mLines.summary) DrawSummary();
    if (mLines.action) DrawActionLine();
}

std::string KVOutlineRow::GetDrawnContent() const {
    std::string content = KVSceneItemImp::GetDrawnContent();
    // The shown lines are packed as bits: title 1, summary 2, action 4. Title and action without
    // summary give "5".
    AddContent(content,
               std::to_string((mLines.title ? 1 : 0) | (mLines.summary ? 2 : 0) | (mLines.action ? 4 : 0)));
    if (mLines.action) AddContent(content, GetFirstActionText());
    return content;
}

std::string KVOutlineRow::GetFirstActionText() const {
    return GetScene().GetFirstActionText();
}

void KVOutlineRow::DrawActionLine() {
    const std::string text = GetFirstActionText();
    // The line keeps its height even when there is no text to draw, because the height depends on
    // the switch alone.
    if (text.empty()) return;
    GetGraphics().DrawTextInRect(KVString(text), GetActionRect(), KVParagraphSpec::kAlignLeft, GetFont(),
                                 true);
}
