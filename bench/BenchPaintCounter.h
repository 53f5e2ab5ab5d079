#pragma once
// Counts the paints of a widget and the area they cover, for the benchmarks of the views.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace KorvelBench {

// Watches the widget from construction on; the widget must outlive the counter.
class BenchPaintCounter : public QObject {
public:
    explicit BenchPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    double pixels = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += rect.width() * rect.height();
        }
        return false;
    }
};

}  // namespace KorvelBench
