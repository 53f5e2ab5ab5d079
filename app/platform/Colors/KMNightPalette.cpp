/*
 * Builds the night-mode palette from three shared greys plus a highlight pair.
 */
#include "app/platform/Colors/KMNightPalette.h"

#include <QColor>

namespace KMNightPalette {

QPalette Get() {
    QPalette palette;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 30);
    const QColor text(220, 220, 220);
    // Without a colour group, setColor writes the active, inactive and disabled groups alike, so a
    // disabled widget's text gets the same grey as an enabled one's.
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(38, 79, 120));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

}  // namespace KMNightPalette
