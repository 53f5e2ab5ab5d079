#pragma once
// KMMenuEscape: Escape in a menu of the menu bar closes the menu and gives the keys back.

#include <QObject>

class QMenuBar;

// Qt leaves the menu bar in keyboard navigation, holding the focus, when Escape closes one of
// its menus, so the next keys typed went nowhere until a second Escape. Watching the bar's
// menus (those open now and those added later), Escape in a menu of the bar closes it, and the
// focus returns to the widget that had it, as a click outside the menu would. A submenu's
// Escape still closes only that submenu. Lives as a child of the bar.
class KMMenuEscape : public QObject {
    Q_OBJECT
public:
    // Watches the bar's top-level menus.
    static void Install(QMenuBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KMMenuEscape(QMenuBar& bar);
    void Watch();

    QMenuBar& mBar;
};
