#include "app/platform/Colors/KMColorPanel.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/Graphics/KMColor.h"

namespace {

KMColorPanel::Maker& InstalledMaker() {
    static KMColorPanel::Maker maker;
    return maker;
}

}  // namespace

std::unique_ptr<KMColorPanel> KMColorPanel::Make() {
    if (const Maker& maker = InstalledMaker()) return maker();
    return std::make_unique<KMColorDialogPanel>();
}

void KMColorPanel::SetMaker(Maker maker) {
    InstalledMaker() = std::move(maker);
}

bool KMColorDialogPanel::Run(const KVColor& current, KVColor& chosen) {
    QColorDialog dialog(KMColor::ToQColor(current), QApplication::activeWindow());
    dialog.setObjectName(QString::fromLatin1(kObjectName));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Colours picked in another colour model arrive as their RGB equivalent.
    const KVColor picked = KMColor::FromQColor(dialog.selectedColor());
    if (picked == KVColor::Unset) return false;
    chosen = picked;
    return true;
}
