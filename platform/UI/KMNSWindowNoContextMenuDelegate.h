#pragma once
// KMNSWindowNoContextMenuDelegate: a window whose text fields show no context menu.

#include <QObject>

class QEvent;
class QWidget;

// Keeps the context menu of the one-line text fields of a window closed: the fields the window
// holds now and those made later (a table's cell editors), while the window's other widgets keep
// their own menus (a table's header menu). A palette uses it so that a right click in one of its
// fields does not offer the text commands of the document window behind it. Made by the window,
// whose child it becomes; main thread only.
class KMNSWindowNoContextMenuDelegate : public QObject {
public:
    // The window (not owned) owns this.
    explicit KMNSWindowNoContextMenuDelegate(QWidget& window);
    KMNSWindowNoContextMenuDelegate(const KMNSWindowNoContextMenuDelegate&) = delete;
    KMNSWindowNoContextMenuDelegate& operator=(const KMNSWindowNoContextMenuDelegate&) = delete;
    ~KMNSWindowNoContextMenuDelegate() override;

    // Whether the widget is one of the window's text fields.
    bool IsFieldOfWindow(const QObject* object) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& mWindow;
};
