// The controlled view's place for its controller among the widgets an event travels through, and
// the blank view that its controller draws.
#include "app/platform/Views/KMControlledView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGraphics.h"
#include "app/platform/Views/KMBlankView.h"
#include "app/platform/Views/KMBlankViewController.h"

namespace {

// Where a key went, in order, across the parent and the controllers.
using Trail = std::vector<std::string>;

// Ends a key's way: it notes its turn and accepts the event, so the key travels no further up.
class RecordingParent : public QWidget {
public:
    explicit RecordingParent(Trail& trail) : mTrail(trail) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        mTrail.push_back("parent");
        event->accept();
    }

private:
    Trail& mTrail;
};

// A plain QObject, so it gets keys just by the view handing them on. It notes its turn, then takes
// the key or passes it on as the case asks.
class RecordingController : public QObject {
public:
    RecordingController(std::string name, Trail& trail, bool takes)
        : mName(std::move(name)), mTrail(trail), mTakes(takes) {}

protected:
    bool event(QEvent* event) override {
        // Only presses enter the trail. QTest::keyClick also sends a release, which would
        // otherwise add a second entry for each stop.
        if (event->type() != QEvent::KeyPress) return QObject::event(event);
        mTrail.push_back(mName);
        // A key event starts out accepted, so the flag is cleared when the key is passed on. Flag
        // and return value agree, whichever of them the sender reads.
        event->setAccepted(mTakes);
        return mTakes;
    }

private:
    std::string mName;
    Trail& mTrail;
    bool mTakes;
};

TEST(KMControlledViewTest, AKeyTravelsFromTheViewThroughItsLastControllerToTheParent) {
    struct Case {
        const char* label;
        int controllersSet;  // 0: none, 1: the first, 2: the first then the second
        bool controllerTakes;
        Trail expected;
    };
    const Case cases[] = {
        {"no controller", 0, false, {"parent"}},
        {"one controller passing it on", 1, false, {"first", "parent"}},
        {"one controller taking it", 1, true, {"first"}},
        {"set twice, passing it on", 2, false, {"second", "parent"}},
        {"set twice, taking it", 2, true, {"second"}},
    };
    for (const Case& c : cases) {
        Trail trail;
        RecordingParent parent(trail);
        // The parent owns the view and deletes it at the end of each case, when both controllers,
        // declared later, are already gone.
        auto* view = new KMControlledView(&parent);
        RecordingController first("first", trail, c.controllerTakes);
        RecordingController second("second", trail, c.controllerTakes);
        if (c.controllersSet >= 1) view->SetViewController(&first);
        // The second replaces the first: with 2 and passing on, the trail is "second", "parent"
        // and holds no "first".
        if (c.controllersSet == 2) view->SetViewController(&second);
        QTest::keyClick(view, Qt::Key_A);
        EXPECT_EQ(c.expected, trail) << c.label;
    }
}

// A controller that fills the view's bounds it is handed.
class FillingController : public KMBlankViewController {
public:
    using KMBlankViewController::KMBlankViewController;
    void OnDraw(KVGraphics& graphics) override {
        ++draws;
        // Color channels are 16 bits wide, so 0xFFFF is the full blue that the image gives back as
        // Qt::blue.
        graphics.FillRect(KVGenericRect<int>{0, 0, 40, 30}, KVColor(0, 0, 0xFFFF));
    }
    int draws = 0;
};

TEST(KMBlankViewTest, TheControllerDrawsTheViewAndANullControllerDrawsNothing) {
    FillingController controller;
    KMBlankView& view = *controller.GetBlankView();
    view.resize(40, 30);
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // DrawChildren alone leaves out the window background, so whatever the controller does not
    // paint keeps the image's white fill.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(1, controller.draws);
    EXPECT_EQ(QColor(Qt::blue).rgb(), image.pixel(20, 15));
    view.SetViewController(nullptr);
    image.fill(Qt::white);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // A count still at 1 shows that the controller was not called; the white pixel below shows
    // that nothing else painted either.
    EXPECT_EQ(1, controller.draws);
    EXPECT_EQ(QColor(Qt::white).rgb(), image.pixel(20, 15));
}

}  // namespace
