// A failure thrown by the handling of an event, delivered as the application delivers every
// event: reported with the program's alert while the program, and a changed document, go on; a
// failure it cannot go on after offers the changed document for saving before the program ends.
#include "app/platform/Shell/KMEventFailures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// A widget whose handling of its next event throws what the test gives it.
class ThrowingWidget : public QWidget {
public:
    std::function<void()> thrower;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User && thrower) thrower();
        return QWidget::event(event);
    }
};

// Answers every close question as told and records the names asked about.
class AnsweringPrompt : public KMSaveChangesPrompt {
public:
    explicit AnsweringPrompt(Answer answer) : mAnswer(answer) {}
    Answer AskToSave(const std::string& name) override {
        asked.push_back(name);
        return mAnswer;
    }
    void ReportSaveFailed(const std::string&) override {}

    std::vector<std::string> asked;

private:
    Answer mAnswer;
};

class KMEventFailuresTest : public ::testing::Test {
protected:
    KMEventFailuresTest() {
        KMEventFailures::Reset();
        mPreviousEnding = KMEventFailures::SetEnding([this] { ++endings; });
        mPreviousSink = KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& event) {
            events.push_back(event.name + "|" + event.category);
        });
    }
    ~KMEventFailuresTest() override {
        KMEventFailures::SetEnding(std::move(mPreviousEnding));
        KVUsageAnalytics::SetSink(std::move(mPreviousSink));
        KMEventFailures::Reset();
    }

    // A script with typed text, changed and not saved, in an active window.
    KMScriptWindowController& OpenChangedScript() {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        QTest::keyClicks(controller.GetTextView(), "Rain falls.");
        QApplication::processEvents();
        EXPECT_TRUE(controller.GetKVSPDocument()->IsModified());
        return controller;
    }
    // Delivers a user event to the widget as the application delivers every event.
    bool Deliver(ThrowingWidget& widget) {
        QEvent event(QEvent::User);
        return KMEventFailures::Deliver([&] { return QCoreApplication::sendEvent(&widget, &event); });
    }
    AnsweringPrompt& InstallPrompt(KMSaveChangesPrompt::Answer answer) {
        auto owned = std::make_unique<AnsweringPrompt>(answer);
        AnsweringPrompt& prompt = *owned;
        KMSaveChangesPrompt::SetInstance(std::move(owned));
        return prompt;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::AlertRecorder mAlerts;
    std::vector<std::string> events;
    int endings = 0;

private:
    KMEventFailures::Ending mPreviousEnding;
    KVUsageAnalytics::Sink mPreviousSink;
};

// An exception out of an event handler ended the program through Qt's event loop, and the
// changed document with it.
TEST_F(KMEventFailuresTest, AFailureOfAnEventHandlerIsReportedAndTheChangedDocumentGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        std::string text;
        std::string event;
    };
    const Case cases[] = {
        {"a KVException", [] { throw KVException("The page is gone", 3); },
         "A problem was encountered while running Korvel: The page is gone", "exception|kv"},
        {"a standard exception", [] { throw std::runtime_error("out of handles"); },
         "A problem was encountered while running Korvel.", "exception|std"},
        {"anything else", [] { throw 42; }, "An unknown problem was encountered while running Korvel.",
         "exception|"},
        {"memory running out once", [] { throw std::bad_alloc(); },
         "A problem was encountered while running Korvel.", "exception|std"},
    };
    KMScriptWindowController& controller = OpenChangedScript();
    const int length = controller.GetKVSPDocument()->GetText()->GetTextLength();
    ThrowingWidget widget;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KMEventFailures::Reset();
        mAlerts.alerts.clear();
        events.clear();
        widget.thrower = c.thrower;
        EXPECT_FALSE(Deliver(widget));
        ASSERT_EQ(mAlerts.alerts.size(), 1u);
        EXPECT_EQ(mAlerts.alerts[0].message, c.text);
        EXPECT_EQ(mAlerts.alerts[0].informativeText, KMEventFailures::kGoingOnText);
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(endings, 0);
        // The document is open, changed and whole.
        EXPECT_TRUE(controller.GetWindow()->isVisible());
        EXPECT_TRUE(controller.GetKVSPDocument()->IsModified());
        EXPECT_EQ(controller.GetKVSPDocument()->GetText()->GetTextLength(), length);
    }
    // Events after it are handled as before.
    widget.thrower = nullptr;
    EXPECT_TRUE(Deliver(widget));
    QTest::keyClicks(controller.GetTextView(), " Again.");
    QApplication::processEvents();
    EXPECT_EQ(controller.GetKVSPDocument()->GetText()->GetTextLength(), length + 7);
}

TEST_F(KMEventFailuresTest, MemoryRunningOutAgainOffersTheChangedDocumentForSavingBeforeTheEnd) {
    using Answer = KMSaveChangesPrompt::Answer;
    KMScriptWindowController& controller = OpenChangedScript();
    ThrowingWidget widget;
    widget.thrower = [] { throw std::bad_alloc(); };
    EXPECT_FALSE(Deliver(widget));
    EXPECT_EQ(endings, 0);

    // The writer cancels the question: the program and the document go on.
    AnsweringPrompt& cancelling = InstallPrompt(Answer::kCancel);
    EXPECT_FALSE(Deliver(widget));
    EXPECT_EQ(cancelling.asked, std::vector<std::string>{"Untitled Screenplay"});
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(controller.GetWindow()->isVisible());
    EXPECT_TRUE(controller.GetKVSPDocument()->IsModified());
    ASSERT_EQ(mAlerts.alerts.size(), 2u);
    EXPECT_EQ(mAlerts.alerts[1].informativeText, KMEventFailures::kEndingText);

    // Twice more: answered, the document closes and the program ends.
    EXPECT_FALSE(Deliver(widget));
    AnsweringPrompt& answering = InstallPrompt(Answer::kDontSave);
    EXPECT_FALSE(Deliver(widget));
    EXPECT_EQ(answering.asked, std::vector<std::string>{"Untitled Screenplay"});
    EXPECT_EQ(endings, 1);
    KMDocumentController::GetShared().DestroyRemoved();
    EXPECT_TRUE(KMDocumentController::GetShared().GetDocuments().empty());
}

}  // namespace
