/*
 * Supplies the custom colour panel, either from an installed maker or as Qt's colour dialog, and
 * loads the named colours into that dialog's custom slots.
 */
#include "app/platform/Colors/KMColorPanel.h"

#include <QApplication>
#include <QColorDialog>

#include <algorithm>
#include <vector>

#include "app/Views/KVColorMenuMgr.h"
#include "platform/Graphics/KMColor.h"

namespace {

KMColorPanel::Maker& InstalledMaker() {
    static KMColorPanel::Maker maker;
    return maker;
}

}  // namespace

std::unique_ptr<KMColorPanel> KMColorPanel::Make() {
    // The maker's result is returned unchecked, so callers must handle null.
    if (const Maker& maker = InstalledMaker()) return maker();
    return std::make_unique<KMColorDialogPanel>();
}

void KMColorPanel::SetMaker(Maker maker) {
    InstalledMaker() = std::move(maker);
}

int KMColorPanel::AttachNamedColors() {
    static int attached = 0;
    // The static count goes from 0 to 1 once; later calls return 1 and leave the custom slots
    // untouched.
    if (attached > 0) return attached;
    ++attached;
    const std::vector<KVColorMenuMgr::NamedColor> named = KVColorMenuMgr::GetNamedColors();
    // Named colours beyond the dialog's number of custom slots are left out.
    const int count = std::min(static_cast<int>(named.size()), QColorDialog::customCount());
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, KMColor::ToQColor(named[static_cast<std::size_t>(i)].color));
    return attached;
}

bool KMColorDialogPanel::Run(const KVColor& current, KVColor& chosen) {
    QColorDialog dialog(KMColor::ToQColor(current), QApplication::activeWindow());
    dialog.setObjectName(QString::fromLatin1(kObjectName));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Colours picked in another colour model arrive as their RGB equivalent.
    const KVColor picked = KMColor::FromQColor(dialog.selectedColor());
    // A result without a colour counts as cancelled, and `chosen` keeps its value.
    if (picked == KVColor::Unset) return false;
    chosen = picked;
    return true;
}
