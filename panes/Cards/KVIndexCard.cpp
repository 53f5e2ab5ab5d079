/*
 * Draws one scene as a card: header line, rule, then a framed body holding the summary or the
 * script text. The rectangles hang on one another: the body's frame is measured from the header
 * line and the card's bottom, and the text area is inset from that frame. Header and body text
 * each build a key from what their picture depends on, then go through DrawKept, which picks
 * between a kept picture and direct drawing. GetScriptTextFields feeds the content string, the key
 * and the drawing, so that all three see the same paragraphs.
 */
#include "panes/Cards/KVIndexCard.h"

#include <algorithm>

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPParagraphIterator.h"

namespace {

// Half a line of the application's default font at 12 points: the room between two paragraphs
// of a card's script text.
int ParagraphGap(const KVGraphics& graphics) {
    const KVFontMetrics metrics = graphics.GetFontMetrics(
        KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White));
    // Integer division drops the odd half: a height of 15 with a leading of 2 gives a gap of 8.
    return (metrics.GetHeight() + metrics.GetLeading()) / 2;
}

}  // namespace

KVIndexCard::KVIndexCard(int sceneIndex, const Rect& bounds, KVScript* script, const KVGraphics& graphics,
                         const KVFontSpec& font, Flags flags, Content content)
    : KVSceneItemImp(font, graphics, script, sceneIndex, flags),
      mBounds(bounds),
      mShowScriptText(content == Content::kScriptText) {}

KVIndexCard::KVIndexCard(const KVScene& scene) : KVSceneItemImp(scene), mShowScriptText(false) {}

// With bounds from y 0, 200 high, and a header at y 12, 16 high, the body starts at 34 and is 154
// high, ending at 188. On a very short card the height goes negative, which DrawBody has to test
// before drawing.
KVIndexCard::Rect KVIndexCard::GetCardBodyRect() {
    const Rect header = GetHeaderRect();
    const int top = header.y + header.height + 6;
    return {header.x, top, header.width, mBounds.y + mBounds.height - top - 12};
}

KVIndexCard::Rect KVIndexCard::GetBodyRect() {
    const Rect body = GetCardBodyRect();
    // A frame 6 high or less leaves a height of zero or below, so callers check it before placing
    // text.
    return {body.x + 3, body.y + 3, body.width - 6, body.height - 6};
}

void KVIndexCard::DrawDecoration() {
    const Rect header = GetHeaderRect();
    const int y = header.y + header.height;
    GetGraphics().DrawLine({header.x, y}, {header.x + header.width, y}, KVPen(kRuleRed));
}

void KVIndexCard::DrawBody() {
    const Rect body = GetCardBodyRect();
    // This test also catches a negative height, so nothing below works with an inverted frame.
    if (body.height < GetLineHeight(GetGraphics(), GetFont())) return;
    const Rect content = GetBodyRect();
    if (content.height > 0) {
        if (mShowScriptText)
            DrawKeptScriptText(content);
        else
            DrawKeptSummary(content);
    }
    // Drawn after the text, which stays visible because the brush is hollow.
    GetGraphics().DrawRect(body, KVPen(kLightGrey), KVBrush(KVBrush::Fill::kHollow));
}

// The leading mark means no field is ever empty, so DrawScriptText may call front() and substr(1)
// unchecked. A plain paragraph "He waits." followed by a return becomes "-He waits.".
std::vector<std::string> KVIndexCard::GetScriptTextFields() const {
    std::vector<std::string> fields;
    if (!GetScript()) return fields;
    const KVScene scene = GetScene();
    for (auto paragraph = scene.ParagraphsBegin(); paragraph != scene.ParagraphsEnd(); ++paragraph) {
        // The element looked up once for its type and its capitals.
        const KVElement element = paragraph->GetElement();
        // Skipped because the header line already shows the heading.
        if (element.GetTypeID() == KVElementTypes::kSceneHeading) continue;
        const bool capitals = element.GetFontSpec().GetStyle() & KVFontSpec::kUpperCase;
        std::string& field = fields.emplace_back(capitals ? "C" : "-");
        // The trimming below stops at one character, so a paragraph made of breaks alone still
        // keeps its mark.
        field += paragraph->GetText().StdString();
        while (field.size() > 1 && (field.back() == '\r' || field.back() == '\n')) field.pop_back();
    }
    return fields;
}

std::string KVIndexCard::GetDrawnContent() const {
    std::string content = KVSceneItemImp::GetDrawnContent();
    // The mode goes in as a word of its own, so switching the body changes the content even for a
    // scene without paragraphs.
    AddContent(content, mShowScriptText ? "script" : "summary");
    if (!mShowScriptText) return content;
    for (const std::string& field : GetScriptTextFields()) AddContent(content, field);
    return content;
}

// Holds the size but not the position, so equal text in an equal room gives the same key wherever
// the card stands. The kind keeps the header, summary and script text apart; callers append
// whatever else their picture shows.
std::string KVIndexCard::GetPictureKey(const char* kind, const Rect& rect, const KVColor& background) const {
    const KVFontSpec& font = GetFont();
    std::string key;
    AddContent(key, kind);
    AddContent(key, std::to_string(rect.width) + " " + std::to_string(rect.height));
    AddContent(key,
               font.GetName() + " " + std::to_string(font.GetSize()) + " " + std::to_string(font.GetStyle()));
    AddContent(key, font.GetTextColor().ToHexString() + font.GetBackgroundColor().ToHexString() +
                        background.ToHexString());
    return key;
}

// The callback must draw into the graphics it is handed, not into GetGraphics(), since the two may
// differ when a picture is being made.
void KVIndexCard::DrawKept(const std::string& key, const Rect& area, const KVGraphicsImp::KeptDrawing& draw) {
    // The frame fills the content rectangle with the scene's colour, and nothing is drawn over it
    // before the header and the body: a picture drawn on that colour alone has their pixels.
    const Rect content = GetContentRect();
    // Shared edges count as inside: in a content rectangle from x 0, 100 wide, an area at x 10 may
    // be 90 wide but not 91.
    const bool onSceneColor = area.x >= content.x && area.y >= content.y &&
                              area.x + area.width <= content.x + content.width &&
                              area.y + area.height <= content.y + content.height;
    if (onSceneColor)
        GetGraphics().DrawKept(key, area, GetSceneColor(), draw);
    else
        draw(GetGraphics());
}

// Everything the header shows has to be in the key; a value left out could change while the old
// picture is still copied.
void KVIndexCard::DrawHeader() {
    const Rect header = GetHeaderRect();
    std::string key = GetPictureKey("card header", header, GetSceneColor());
    AddContent(key, GetSceneNumberText());
    AddContent(key, GetPageLabelText());
    AddContent(key, GetScene().GetHeading());
    AddContent(key, ShowsPlaceholders() ? "placeholders" : "");
    // Each field's box lies inside the header's.
    DrawKept(key, KVGraphicsGeometry::ExpandShortTextBox(header),
             [this](KVGraphics& graphics) { KVSceneItemImp::DrawHeader(graphics); });
}

void KVIndexCard::DrawKeptSummary(const Rect& rect) {
    // What the summary's picture shows: its room, the font, the colour under it, the placeholder
    // or the summary with its styled runs.
    const KVColor background = GetSceneColor();
    std::string key = GetPictureKey("card summary", rect, background);
    const KVAttributedString summary = GetSummary();
    if (summary.IsEmpty()) {
        // The placeholder depends on the card's flags, so the same empty summary can need two
        // different pictures.
        AddContent(key, ShowsPlaceholders() ? GetEmptyBodyText() : std::string());
    } else {
        AddContent(key, summary.GetText());
        // Equal words with different styling must not share a picture, so each run adds its start,
        // end and style.
        for (const KVGraphics::StyledRange& range : SummaryStyles(summary))
            AddContent(key, std::to_string(range.start) + " " + std::to_string(range.end) + " " +
                                std::to_string(range.style));
    }
    DrawKept(key, KVGraphicsGeometry::ExpandShortTextBox(rect),
             [&](KVGraphics& graphics) { DrawSummary(graphics); });
}

void KVIndexCard::DrawKeptScriptText(const Rect& rect) {
    if (!GetScript()) return;
    // Read once for both key and drawing. The callback refers to these locals, so it must run
    // before this call returns.
    const std::vector<std::string> fields = GetScriptTextFields();
    // What the text's picture shows: its room, the font, the colour under it, the font the room
    // between paragraphs comes from and every paragraph.
    const KVColor background = GetSceneColor();
    std::string key = GetPictureKey("card script text", rect, background);
    // ParagraphGap measures the default font, not the card's, so a change of default font moves
    // the paragraphs.
    AddContent(key, KVFontSpec::GetDefaultFontName());
    for (const std::string& field : fields) AddContent(key, field);
    // Each paragraph's box lies inside the first's, the whole rectangle's.
    DrawKept(key, KVGraphicsGeometry::ExpandShortTextBox(rect),
             [&](KVGraphics& graphics) { DrawScriptText(graphics, rect, fields); });
}

void KVIndexCard::DrawScriptText(KVGraphics& graphics, const Rect& rect,
                                 const std::vector<std::string>& fields) {
    const int gap = ParagraphGap(graphics);
    const int bottom = rect.y + rect.height;
    int y = rect.y;
    // Stops once a paragraph would start below the rectangle, so a long scene costs no more layout
    // than the card has room for.
    for (auto field = fields.begin(); field != fields.end() && y <= bottom; ++field) {
        KVString text(field->substr(1));
        if (field->front() == 'C') text.ToUpper();
        // The room shrinks as y advances: in a rectangle at y 40, 100 high, a first paragraph of
        // 30 with a gap of 8 leaves the next one y 78 and a height of 62.
        const Rect room{rect.x, y, rect.width, bottom - y};
        y += graphics.DrawTextInRectAndMeasure(text, room, KVParagraphSpec::kAlignLeft, GetFont()) + gap;
    }
}
