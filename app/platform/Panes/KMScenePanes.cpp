#include "app/platform/Panes/KMScenePanes.h"

#include <QColorDialog>

#include "app/platform/Colors/KMColorPicker.h"
#include "script/Panes/KVIndexCardPrefs.h"
#include "script/Panes/KVScenePaneCommands.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

template <typename Base>
bool KMScenePaneHalf<Base>::PickColor(const KVColor& start, KVColor& chosen) {
    const QColor initial =
        start == KVColor::Unset
            ? QColor(Qt::white)
            : QColor::fromRgba64(static_cast<quint16>(start.GetRed()), static_cast<quint16>(start.GetGreen()),
                                 static_cast<quint16>(start.GetBlue()));
    const QColor color = QColorDialog::getColor(initial, mWidget);
    if (!color.isValid()) return false;
    const QRgba64 rgb = color.rgba64();
    chosen = KVColor(rgb.red(), rgb.green(), rgb.blue());
    return true;
}

template <typename Base>
KMScenePaneHalf<Base>::~KMScenePaneHalf() {
    KMColorPicker::DropTarget(this);
}

template <typename Base>
bool KMScenePaneHalf<Base>::ShowColorPanel(const KVColor& start) {
    KMColorPicker picker(
        this, [this](const KVColor& color) { KVSceneColorCommand::ApplyToSelection(*this, color); });
    picker.ShowPanel(KVColorPicker::PanelColorFor(start));
    return true;
}

template class KMScenePaneHalf<KVIndexCardPane>;
template class KMScenePaneHalf<KVOutlinePane>;

namespace {

// The font and the cards across the writer chose last, kept with the script's text; null without
// a text.
const KVIndexCardPrefs* PrefsOf(KVScenePane& pane) {
    KVSPText* text = pane.GetText();
    return text ? &KVSPTextParts::Of(*text).GetTextData().GetIndexCardPrefs() : nullptr;
}

}  // namespace

// A pane made anew for a panel shows the font (and the cards across) kept with the script's text,
// as the writer left them in the pane before, and selects the scenes under the text's selection.
KMIndexCardPane::KMIndexCardPane(KVScript* script) : KMScenePaneHalf<KVIndexCardPane>(true, script) {
    AttachToScript(script);
    if (const KVIndexCardPrefs* prefs = PrefsOf(*this)) {
        SetFont(prefs->GetFontSpec());
        GetWidget()->SetColumns(prefs->GetCardsAcross());
    }
    GetWidget()->Relayout();
    SelectScenesInSelection();
}

KMOutlinePane::KMOutlinePane(KVScript* script, bool titleShown, bool summaryShown, bool actionShown)
    : KMScenePaneHalf<KVOutlinePane>(false, script, titleShown, summaryShown, actionShown) {
    AttachToScript(script);
    if (const KVIndexCardPrefs* prefs = PrefsOf(*this)) SetFont(prefs->GetFontSpec());
    GetWidget()->Relayout();
    SelectScenesInSelection();
}
