// Tests of the document-delegate contract with a fake of the collaboration controller's rules.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include "Common/Document/KVDocumentDelegate.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"

using kvtest::FakeDocument;
using kvtest::FakePlatformDocument;

namespace {

// Follows the controller's rules over a fake session: participants by number, the local
// participant, a platform delegate that may refuse closing, and the session window's answer.
class FakeCollabController : public KVDocumentDelegate {
public:
    // A title goes out under the same condition as the modified state. The cut is at the last dot:
    // "Act.One.kvx" is sent as "Act.One", and a title without a dot is sent whole.
    void DocumentTitleChanged(KVDocument& document, const std::string& title) override {
        if (ShouldReportModified(document)) {
            const std::size_t dot = title.rfind('.');
            sentTitles.push_back(dot == std::string::npos ? title : title.substr(0, dot));
        }
    }
    bool CanCloseDocument(KVDocument&) override {
        // The map is sorted by number, so begin() is the lowest participant. With {1, "me"} that
        // is 1, not 0, and closing is allowed without asking anyone.
        if (!participants || participants->empty() || participants->begin()->first != 0) return true;
        // The platform's refusal comes first; the session window's answer counts only once the
        // platform has agreed.
        if (!platformAllowsClose) return false;
        return sessionWindowAnswer;
    }
    void SetAllowWindowStateChange(bool allow) override { allowWindowState = allow; }
    bool AllowWindowStateChange(KVDocument&, const KVWindowState&) override { return allowWindowState; }
    bool ShouldReportModified(KVDocument&) override {
        // Outside a session, or before a participant table exists, nothing is held back. After
        // that the local participant must hold number 0; an empty table therefore gives false.
        if (!inSession || !participants) return true;
        auto it = participants->find(0);
        return it != participants->end() && it->second == localParticipant;
    }

    bool inSession = false;
    std::optional<std::map<int, std::string>> participants;
    std::string localParticipant = "me";
    bool platformAllowsClose = true;
    bool sessionWindowAnswer = true;
    bool allowWindowState = true;
    std::vector<std::string> sentTitles;
};

class KVDocumentDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform starts out modified, so a false from IsModified in these tests has to come
        // from the delegate until a test clears the flag.
        platform.modified = true;
        document.SetDelegate(&controller);
    }
    // Must stay declared before the document, whose initializer takes its address; members are
    // built in this order and destroyed in reverse.
    FakePlatformDocument platform;
    FakeDocument document{&platform};
    FakeCollabController controller;
};

}  // namespace

TEST_F(KVDocumentDelegateTest, ModifiedIsReportedOnlyForTheParticipantNumberZero) {
    EXPECT_TRUE(document.IsModified());  // outside a session
    controller.inSession = true;
    EXPECT_TRUE(document.IsModified());  // no participant table
    // Number 0 now belongs to "other", so the delegate answers false although the platform
    // document is still modified.
    controller.participants = std::map<int, std::string>{{0, "other"}, {1, "me"}};
    EXPECT_FALSE(document.IsModified());
    controller.participants = std::map<int, std::string>{{0, "me"}};
    EXPECT_TRUE(document.IsModified());
    // The delegate would still report here, so this shows that both conditions are needed: a clean
    // platform document gives false on its own.
    platform.modified = false;
    EXPECT_FALSE(document.IsModified());
}

TEST_F(KVDocumentDelegateTest, CanCloseFollowsTheSessionsFirstParticipant) {
    EXPECT_TRUE(document.CanClose());
    controller.participants = std::map<int, std::string>{{1, "me"}};
    EXPECT_TRUE(document.CanClose());
    controller.participants = std::map<int, std::string>{{0, "me"}};
    controller.platformAllowsClose = false;
    EXPECT_FALSE(document.CanClose());
    controller.platformAllowsClose = true;
    controller.sessionWindowAnswer = false;
    EXPECT_FALSE(document.CanClose());
    // The controller would still refuse at this point; the answer turns true because it is no
    // longer asked.
    document.SetDelegate(nullptr);
    EXPECT_TRUE(document.CanClose());
}

TEST_F(KVDocumentDelegateTest, WindowStateIsAppliedOnlyWhenAllowed) {
    const KVWindowState state(0, KVGenericRect<int>(1, 2, 3, 4), true);
    controller.SetAllowWindowStateChange(false);
    document.ApplyWindowState(state);
    // An empty log proves that the refused state never reached the platform document.
    EXPECT_TRUE(platform.log.empty());
    controller.SetAllowWindowStateChange(true);
    document.ApplyWindowState(state);
    EXPECT_EQ(platform.log, (std::vector<std::string>{"apply"}));
    EXPECT_EQ(platform.state, state);
}

TEST_F(KVDocumentDelegateTest, TitleChangesAreSentCutBeforeTheLastDot) {
    document.SetWindowTitle("Act.One.kvx");
    EXPECT_EQ(platform.title, "Act.One.kvx");
    controller.inSession = true;
    controller.participants = std::map<int, std::string>{{0, "other"}};
    // With number 0 held by "other" this title is not sent, so the list below still holds just the
    // first one.
    document.SetWindowTitle("Hidden.kvx");
    EXPECT_EQ(controller.sentTitles, (std::vector<std::string>{"Act.One"}));
}
