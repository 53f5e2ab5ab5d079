/*
 * Turns a category's text format into the font and brushes for its names in lists, and supplies
 * the icon for tags with links. A brush left empty means the format sets no such colour, and
 * ApplyTo then keeps the item's own.
 */
#include "app/platform/Tagging/KMTagNameStyle.h"

#include <QPainter>
#include <QPixmap>

#include "Common/Fonts/KVFontDesc.h"
#include "platform/Graphics/KMColor.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

namespace {

constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;

// A small chain link: two overlapping rings.
QIcon MakeLinkIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawEllipse(QRectF(1.5, 4.5, 8, 7));
    painter.drawEllipse(QRectF(6.5, 4.5, 8, 7));
    return QIcon(pixmap);
}

}  // namespace

KMTagNameStyle KMTagNameStyle::Of(const KVTagCategory* category, const QFont& base) {
    KMTagNameStyle style{base, QBrush(), QBrush()};
    const KVFontDesc* format = category ? category->GetFormat() : nullptr;
    if (!format) return style;
    // A style bit counts only if the format also marks it valid: style 5 (bold and underline) with
    // valid bits 4 leaves 4, underline alone. Bits that drop out turn the attribute off even if
    // the base font has it.
    const int bits = format->GetStyle() & format->GetValidStyles();
    style.font.setBold((bits & kBold) != 0);
    style.font.setItalic((bits & kItalic) != 0);
    style.font.setUnderline((bits & kUnderline) != 0);
    if (format->IsTextColorValid()) style.foreground = QBrush(KMColor::ToQColor(format->GetTextColor()));
    if (format->IsBackgroundColorValid())
        style.background = QBrush(KMColor::ToQColor(format->GetBackgroundColor()));
    return style;
}

QIcon KMTagNameStyle::LinkIconOf(const KVTagManager&, const KVTagDefinition& tag) {
    if (tag.GetLinks().empty()) return QIcon();
    // Drawn on first use, when the application must already exist for QPixmap, and then shared by
    // all tags.
    static const QIcon icon = MakeLinkIcon();
    return icon;
}
