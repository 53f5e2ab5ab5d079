/*
 * Draws a name at the top of a printed page, with the font and indent of the Scene Heading
 * element. The font is built first because the rectangle's height depends on the name measured in
 * it.
 */
#include "script/Print/KVCharacterNameHeader.h"

#include "Common/Core/KVUnitConversion.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPTextParts.h"

namespace {

constexpr int kNameSize = 12;
constexpr double kNameTopInches = 0.5;
// Added to the height of the band the name is drawn in.
constexpr int kBandSlack = 5;

KVGenericRect<int> CharacterNameHeaderRect(KVSPText& text, KVPrintContextImp& context,
                                           const KVGraphics& graphics, const KVString& name,
                                           const KVFontSpec& font) {
    const KVElement& heading = KVSPTextParts::Of(text).GetElements().GetSceneHeadingElement();
    const int indent = heading.GetParagraphSpec().GetLeftIndent();
    const int top = KVUnitConversion::InchesToPoints(kNameTopInches);
    const KVGenericRect<int> paper = context.GetPaperRect();
    const int nameHeight = graphics.MeasureText(name, font).y;
    // The width gives up the indent so that the right edge stays on the paper's. On paper 612 by
    // 792 at the origin, with indent 108, header margin 36 and a name 14 high, the result is x
    // 108, y 36, width 504, height 739.
    return {paper.x + indent, paper.y + top, paper.width - indent,
            paper.height - top + kBandSlack - KVSPTextParts::Of(text).GetPagedText().GetHeaderMargin() +
                nameHeight};
}

KVFontSpec CharacterNameHeaderFont(KVSPText& text) {
    // A copy, so underlining and resizing leave the element's own font alone.
    KVFontSpec font = KVSPTextParts::Of(text).GetElements().GetSceneHeadingElement().GetFontSpec();
    font.SetStyle(KVFontSpec::kUnderline);
    font.SetSize(kNameSize);
    return font;
}

}  // namespace

void DrawCharacterNameHeader(KVSPText& text, KVPrintContextImp& context, KVGraphics& graphics,
                             const KVString& name) {
    const KVFontSpec font = CharacterNameHeaderFont(text);
    const KVGenericRect<int> rect = CharacterNameHeaderRect(text, context, graphics, name, font);
    // The name is set top-down like any text of the page.
    graphics.SetPrintingMode(false);
    graphics.DrawTextInRect(name, rect, 0, font, false);
    // Printing mode ends up on, whatever it was before the call.
    graphics.SetPrintingMode(true);
}
