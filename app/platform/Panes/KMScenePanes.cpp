#include "app/platform/Panes/KMScenePanes.h"

#include <QColorDialog>

#include "script/Panes/KVIndexCardPrefs.h"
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

template class KMScenePaneHalf<KVIndexCardPane>;
template class KMScenePaneHalf<KVOutlinePane>;

KMIndexCardPane::KMIndexCardPane(KVScript* script) : KMScenePaneHalf<KVIndexCardPane>(true, script) {
    if (KVSPText* text = GetText())
        GetWidget()->SetColumns(KVSPTextParts::Of(*text).GetTextData().GetIndexCardPrefs().GetCardsAcross());
    AttachToScript(script);
    GetWidget()->Relayout();
}

KMOutlinePane::KMOutlinePane(KVScript* script, bool titleShown, bool summaryShown, bool actionShown)
    : KMScenePaneHalf<KVOutlinePane>(false, script, titleShown, summaryShown, actionShown) {
    AttachToScript(script);
    GetWidget()->Relayout();
}
