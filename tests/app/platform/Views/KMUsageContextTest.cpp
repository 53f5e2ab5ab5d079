// A context event names the part of the interface with the keyboard focus, read from the real
// windows and controls: a board item's styled-text control, the script window's text, another
// field of another window.
#include "app/platform/Views/KMUsageContext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Controls/KMFolioControl.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APItemControlDoubles.h"
#include "tests/support/KVSeamSwap.h"

namespace {

using ContentValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

class KMUsageContextTest : public ::testing::Test {
protected:
    static void Focus(QWidget* widget) {
        widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    }
    // The event Insert Image reports with the focus where it is now.
    std::string InsertImageEvent() {
        events.clear();
        KMUsageContext::TrackContextEvent("InsertIn", "Image");
        EXPECT_EQ(1u, events.size());
        return events.empty() ? std::string() : events.front();
    }

    apptest::DocumentEnvironment mEnvironment;
    std::vector<std::string> events;
    kvtest::SeamSwap<KVUsageAnalytics::Sink> mSink{
        &KVUsageAnalytics::SetSink,
        [this](const KVUsageAnalytics::Event& e) { events.push_back(e.name + "|" + e.category); }};
};

TEST_F(KMUsageContextTest, TheFocusNamesTheContext) {
    apptest::OpenActiveScriptWindow();
    EXPECT_EQ("InsertInScript|Image", InsertImageEvent());

    // A board item's control in a window of no named kind, and another field beside it (the box
    // made last, so that it and its control go first).
    KVUndoMgr undo;
    auto item = std::make_shared<apptest::ControlledItem>();
    KVAttributeControlSpec spec;
    spec.editable = 1;
    spec.rectangle = {10, 10, 300, 120};
    item->specs["Content"] = spec;
    auto value = std::make_shared<ContentValue>();
    value->SetValue(std::make_shared<KVFolioText>(&undo));
    apptest::RecordingBox box;
    box.resize(400, 200);
    auto* field = new QLineEdit(&box);
    field->setGeometry(0, 170, 100, 24);
    KMFolioControl* control = KMFolioControl::Create(&box, spec.rectangle, "Content", value, item);
    ASSERT_NE(nullptr, control);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    Focus(control);
    EXPECT_EQ("InsertInBoard|Image", InsertImageEvent());
    Focus(field);
    EXPECT_EQ("InsertIn|Image", InsertImageEvent());
    box.hide();
}

}  // namespace
