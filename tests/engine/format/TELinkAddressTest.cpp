// Opening the addresses that link sources name: only web and mail addresses, and only after the
// user saw the address and agreed.

#include "engine/format/TELinkAddress.h"

#include "Common/App/KVApplicationLauncher.h"
#include "Common/UI/KVDialogUtils.h"
#include "engine/format/TELinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Held in a function-local static because the launcher is handed over to KVApplicationLauncher and
// the tests keep no pointer to it. The list outlives a test, so SetUp and each table row clear it.
std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

class RecordingLauncher : public KVApplicationLauncher {
public:
    void OpenURL(const KVString& url) override { Opened().push_back(url.StdString()); }
    // The "file " prefix keeps a file opening from passing for a URL: the recorded entry then
    // differs from the plain address the tests compare with.
    void OpenFile(const KVString& path) override { Opened().push_back("file " + path.StdString()); }
};

class LinkAddressTest : public testing::Test {
protected:
    void SetUp() override {
        Opened().clear();
        KVApplicationLauncher::SetInstance(std::make_unique<RecordingLauncher>());
        // The lambda captures this and reads mAnswer at the time of the call, so a test can change
        // the answer between prompts. TearDown has to put the previous presenter back before the
        // fixture is destroyed, or the captured pointer would dangle.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAsked.push_back(request);
            return mAnswer;
        });
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(std::move(mPrevious));
        KVApplicationLauncher::Reset();
    }

    std::vector<KVAlertRequest> mAsked;
    // Zero is the answer that agrees; the cases with 1 and kNotShown both end as kDeclined.
    int mAnswer = 0;
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(LinkAddressTest, OnlyWebAndMailAddressesAreOpenedAfterTheUserAgreed) {
    struct Case {
        const char16_t* address;
        int answer;
        AddressOutcome outcome;
        // False means the address is turned down before any prompt, so the user's answer plays no
        // part.
        bool asked;
    };
    const Case cases[] = {
        {u"https://example.com/a", 0, AddressOutcome::kOpened, true},
        {u"http://example.com", 0, AddressOutcome::kOpened, true},
        {u"mailto:someone@example.com", 0, AddressOutcome::kOpened, true},
        {u"https://example.com", 1, AddressOutcome::kDeclined, true},
        {u"https://example.com", KVDialogUtils::kNotShown, AddressOutcome::kDeclined, true},
        {u"file:///etc/passwd", 0, AddressOutcome::kNotAnAddress, false},
        {u"javascript:alert(1)", 0, AddressOutcome::kNotAnAddress, false},
        {u"ssh://host", 0, AddressOutcome::kNotAnAddress, false},
        {u"", 0, AddressOutcome::kNotAnAddress, false},
    };
    for (const Case& c : cases) {
        Opened().clear();
        mAsked.clear();
        mAnswer = c.answer;
        const KVString address = KVString::FromUTF16(c.address);
        EXPECT_EQ(OpenLinkAddress(c.address), c.outcome) << address.StdString();
        // An assertion rather than an expectation, since mAsked[0] is read next and must exist.
        ASSERT_EQ(mAsked.size(), c.asked ? 1u : 0u) << address.StdString();
        if (c.asked) {
            EXPECT_EQ(mAsked[0].informativeText, address.StdString());
        }
        const bool opened = c.outcome == AddressOutcome::kOpened;
        EXPECT_EQ(Opened(),
                  opened ? std::vector<std::string>{address.StdString()} : std::vector<std::string>{})
            << address.StdString();
    }
}

TEST_F(LinkAddressTest, WithoutALauncherNothingIsAsked) {
    // Takes away the launcher SetUp installed while the presenter stays in place, so an empty
    // mAsked shows that the launcher is looked for before the user is asked.
    KVApplicationLauncher::Reset();
    EXPECT_EQ(OpenLinkAddress(u"https://example.com"), AddressOutcome::kNoLauncher);
    EXPECT_TRUE(mAsked.empty());
}

TEST_F(LinkAddressTest, TheLinkProcedureOpensOnClicksOnly) {
    struct Case {
        std::int64_t verb;
        bool opened;
    };
    for (const Case c : {Case{kLinkClicked, true}, Case{kLinkClickedModified, true},
                         Case{kLinkClickEnded, false}, Case{kLinkDeleted, false}}) {
        Opened().clear();
        // mAnswer is still 0, so a prompt would be agreed to and the verb alone decides. Document
        // and link are null, so for these verbs the procedure has to manage with the verb and the
        // name.
        OpenAddressLinkProc(nullptr, nullptr, c.verb, 0, u"https://example.com");
        EXPECT_EQ(Opened().size(), c.opened ? 1u : 0u) << c.verb;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
