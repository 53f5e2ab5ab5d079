#include "panes/Cards/KVIndexCard.h"

#include <algorithm>

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPParagraphIterator.h"

namespace {

// The paragraph's text without its closing break.
std::string WithoutBreak(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// Half a line of the application's default font at 12 points: the room between two paragraphs
// of a card's script text.
int ParagraphGap(const KVGraphics& graphics) {
    const KVFontMetrics metrics = graphics.GetFontMetrics(
        KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White));
    return (metrics.GetHeight() + metrics.GetLeading()) / 2;
}

}  // namespace

KVIndexCard::KVIndexCard(int sceneIndex, const Rect& bounds, KVScript* script, const KVGraphics& graphics,
                         const KVFontSpec& font, Flags flags, Content content)
    : KVSceneItemImp(font, graphics, script, sceneIndex, flags),
      mBounds(bounds),
      mShowScriptText(content == Content::kScriptText) {}

KVIndexCard::KVIndexCard(const KVScene& scene) : KVSceneItemImp(scene), mShowScriptText(false) {}

KVIndexCard::Rect KVIndexCard::GetCardBodyRect() {
    const Rect header = GetHeaderRect();
    const int top = header.y + header.height + 6;
    return {header.x, top, header.width, mBounds.y + mBounds.height - top - 12};
}

KVIndexCard::Rect KVIndexCard::GetBodyRect() {
    const Rect body = GetCardBodyRect();
    return {body.x + 3, body.y + 3, body.width - 6, body.height - 6};
}

void KVIndexCard::DrawDecoration() {
    const Rect header = GetHeaderRect();
    const int y = header.y + header.height;
    GetGraphics().DrawLine({header.x, y}, {header.x + header.width, y}, KVPen(kRuleRed));
}

void KVIndexCard::DrawBody() {
    const Rect body = GetCardBodyRect();
    if (body.height < GetLineHeight(GetGraphics(), GetFont())) return;
    const Rect content = GetBodyRect();
    if (content.height > 0) {
        if (mShowScriptText)
            DrawScriptText(content);
        else
            DrawSummary();
    }
    GetGraphics().DrawRect(body, KVPen(kLightGrey), KVBrush(KVBrush::Fill::kHollow));
}

std::string KVIndexCard::GetDrawnContent() const {
    std::string content = KVSceneItemImp::GetDrawnContent();
    AddContent(content, mShowScriptText ? "script" : "summary");
    if (!mShowScriptText || !GetScript()) return content;
    const KVScene scene = GetScene();
    for (auto paragraph = scene.ParagraphsBegin(); paragraph != scene.ParagraphsEnd(); ++paragraph) {
        if (paragraph->GetElementType() == KVElementTypes::kSceneHeading) continue;
        const bool capitals = paragraph->GetElement().GetFontSpec().GetStyle() & KVFontSpec::kUpperCase;
        AddContent(content, (capitals ? "C" : "-") + WithoutBreak(paragraph->GetText().StdString()));
    }
    return content;
}

void KVIndexCard::DrawScriptText(const Rect& rect) {
    KVScript* script = GetScript();
    if (!script) return;
    KVGraphics& graphics = GetGraphics();
    const int gap = ParagraphGap(graphics);
    const int bottom = rect.y + rect.height;
    int y = rect.y;
    const KVScene scene = GetScene();
    for (auto paragraph = scene.ParagraphsBegin(); paragraph != scene.ParagraphsEnd() && y <= bottom;
         ++paragraph) {
        if (paragraph->GetElementType() == KVElementTypes::kSceneHeading) continue;
        KVString text(WithoutBreak(paragraph->GetText().StdString()));
        if (paragraph->GetElement().GetFontSpec().GetStyle() & KVFontSpec::kUpperCase) text.ToUpper();
        const Rect room{rect.x, y, rect.width, bottom - y};
        y += graphics.DrawTextInRectAndMeasure(text, room, KVParagraphSpec::kAlignLeft, GetFont()) + gap;
    }
}
