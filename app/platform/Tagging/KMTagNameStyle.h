#pragma once
// KMTagNameStyle: tag and category names shown in their category's text style.

#include <QBrush>
#include <QFont>
#include <QIcon>

#include <string>

class KVTagCategory;
class KVTagDefinition;
class KVTagManager;

// What a category's format makes of a name in a list: bold, italic and underline from its style
// bits, its text colour and its background colour when the format sets them. Main thread only.
struct KMTagNameStyle {
    QFont font;
    QBrush foreground;
    QBrush background;

    // The look of a name of the category over the base font; a null category leaves the name plain.
    static KMTagNameStyle Of(const KVTagCategory* category, const QFont& base);
    // Puts the style on a list, table or combo box item.
    template <class Item>
    void ApplyTo(Item& item) const {
        item.setFont(font);
        if (foreground.style() != Qt::NoBrush) item.setForeground(foreground);
        if (background.style() != Qt::NoBrush) item.setBackground(background);
    }
    // The link image shown beside a tag that has linked tags; null for other tags.
    static QIcon LinkIconOf(const KVTagManager& manager, const KVTagDefinition& tag);
};
