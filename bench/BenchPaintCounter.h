#pragma once
// Counts the paints of a widget and the area they cover, for the benchmarks of the views; and the
// paints of every widget of a window (BenchWindowPaintCounter), which finds a key's paints outside
// the text view (labels, placards, the desk beside the pages).

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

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

// Watches every widget of the window from construction on (an application-wide filter): the part
// of the window its paints covered (a parent painting under its child's damage counts once), and
// the area each widget class painted, so that a benchmark can say which widget repainted what.
// With KORVEL_BENCH_PAINT_LOG set, each paint is written to standard error.
class BenchWindowPaintCounter : public QObject {
public:
    explicit BenchWindowPaintCounter(const QWidget& window)
        : mWindow(window.window()), mLog(std::getenv("KORVEL_BENCH_PAINT_LOG") != nullptr) {
        qApp->installEventFilter(this);
    }
    ~BenchWindowPaintCounter() override { qApp->removeEventFilter(this); }
    BenchWindowPaintCounter(const BenchWindowPaintCounter&) = delete;
    BenchWindowPaintCounter& operator=(const BenchWindowPaintCounter&) = delete;

    double pixels = 0;
    int paints = 0;
    std::map<std::string, double> pixelsByClass;

    // The window's pixels painted since the last call, each counted once.
    double TakeWindowPixels() {
        double area = 0;
        for (const QRect& rect : TakeWindowRegion())
            area += static_cast<double>(rect.width()) * rect.height();
        return area;
    }
    // The part of the window painted since the last call (window coordinates).
    QRegion TakeWindowRegion() { return std::exchange(mDamage, QRegion()); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
        const auto* widget = static_cast<const QWidget*>(object);
        if (widget->window() != mWindow) return false;
        ++paints;
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        mDamage += region.translated(widget->mapTo(mWindow, QPoint(0, 0)));
        double area = 0;
        for (const QRect& rect : region) area += rect.width() * rect.height();
        pixels += area;
        const std::string name = widget->metaObject()->className();
        pixelsByClass[name] += area;
        if (mLog) {
            const QRect box = static_cast<QPaintEvent*>(event)->region().boundingRect();
            std::fprintf(stderr, "paint %s '%s' %dx%d+%d+%d\n", name.c_str(),
                         widget->objectName().toStdString().c_str(), box.width(), box.height(), box.x(),
                         box.y());
        }
        return false;
    }

private:
    const QWidget* mWindow;
    bool mLog;
    QRegion mDamage;
};

}  // namespace KorvelBench
