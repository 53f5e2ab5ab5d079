/*
 * Runs work that returns or throws through KMGuardedRun and checks both the answer and what was
 * logged. A KVException or std::exception becomes one message, the given prefix followed by the
 * exception's text, at the level the caller chose, and the answer is false. Something thrown of
 * another kind passes through unlogged. MessageCapture takes over Qt's process-wide message
 * handler for the length of a scope, so a capture has to exist before the guarded call is made.
 */
#include "platform/App/KMGuardedRun.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"

namespace {

struct Message {
    QtMsgType type;
    std::string text;
};

// Collects the messages Qt is given while it lives, and puts the previous handler back.
class MessageCapture {
public:
    MessageCapture() {
        // The list outlives each capture, so messages left by an earlier one are dropped before
        // the new handler can add to it.
        Messages().clear();
        mPrevious = qInstallMessageHandler(&Record);
    }
    ~MessageCapture() { qInstallMessageHandler(mPrevious); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // Qt's handler is a plain function pointer with no room for an object, so the list must be
    // static. Two captures alive at once would share it.
    static std::vector<Message>& Messages() {
        static std::vector<Message> messages;
        return messages;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& text) {
        Messages().push_back({type, text.toStdString()});
    }
    QtMessageHandler mPrevious = nullptr;
};

TEST(KMGuardedRunTest, ReportsAFailureInsteadOfLettingItUnwind) {
    struct Case {
        const char* name;
        QtMsgType level;
        std::function<void()> work;
        bool answer;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"returns normally", QtWarningMsg, [] {}, true, {}},
        {"throws a KVException",
         QtWarningMsg,
         [] { throw KVException("disk gone", 3); },
         false,
         {"Tick failed: disk gone"}},
        {"throws a std::exception",
         QtCriticalMsg,
         [] { throw std::runtime_error("bad state"); },
         false,
         {"Tick failed: bad state"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case empties the list, so the texts compared below belong to
        // this case alone.
        const MessageCapture capture;
        EXPECT_EQ(KMGuardedRun("Tick failed", c.level, c.work), c.answer);
        std::vector<std::string> texts;
        for (const Message& message : MessageCapture::Messages()) {
            EXPECT_EQ(message.type, c.level);
            texts.push_back(message.text);
        }
        EXPECT_EQ(texts, c.messages);
    }
}

TEST(KMGuardedRunTest, PassesOnAnExceptionOfAnotherKind) {
    const MessageCapture capture;
    // An int derives from neither exception class, so it must reach the caller as it was thrown,
    // with nothing logged.
    EXPECT_THROW(KMGuardedRun("Tick failed", QtWarningMsg, [] { throw 5; }), int);
    EXPECT_TRUE(MessageCapture::Messages().empty());
}

}  // namespace
