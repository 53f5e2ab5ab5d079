/*
 * Carries colours between KVColor and QColor at 16 bits a channel, and reads the selection colour
 * from the Qt palette through the same conversion.
 */
#include "platform/Graphics/KMColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRgba64>

#include <algorithm>

namespace {
// QRgba64 takes unsigned 16-bit channels, so a plain cast would wrap: -1 becomes 0 here, not
// 65535.
quint16 ClampChannel(std::int32_t channel) {
    return static_cast<quint16>(std::clamp(channel, 0, 0xFFFF));
}
}  // namespace

namespace KMColor {

QColor ToQColor(const KVColor& color) {
    return QColor(QRgba64::fromRgba64(ClampChannel(color.GetRed()), ClampChannel(color.GetGreen()),
                                      ClampChannel(color.GetBlue()), 0xFFFF));
}

KVColor FromQColor(const QColor& color) {
    if (!color.isValid()) return KVColor::Unset;
    const QRgba64 rgb = color.toRgb().rgba64();
    return KVColor(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace KMColor

KVColor KMGetSelectedTextColor() {
    // The cast also fails for a plain QCoreApplication, which has no palette.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return KVColor::Unset;  // no palette yet: the colour module's fallback applies
    }
    return KMColor::FromQColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
}
