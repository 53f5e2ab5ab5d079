// The link rule of the application launcher.
#include "Common/App/KVApplicationLauncher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A launcher that opens nothing, to reach the base link test.
class InertLauncher : public KVApplicationLauncher {
public:
    void OpenURL(const KVString&) override {}
    void OpenFile(const KVString&) override {}
};

struct LinkCase {
    std::string text;
    bool valid;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << '"';
    for (char ch : c.text) *out << (ch == '\n' ? std::string("\\n") : std::string(1, ch));
    *out << '"';
}

class LinkRule : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkRule, WholeTextMustMatch) {
    InertLauncher launcher;
    EXPECT_EQ(GetParam().valid, launcher.IsValidLink(GetParam().text)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LinkRule,
    testing::Values(LinkCase{"http://x", true}, LinkCase{"https://example.com/help?a=1", true},
                    LinkCase{"mailto:a", true}, LinkCase{"http://", false}, LinkCase{"https://", false},
                    LinkCase{"mailto:", false}, LinkCase{"HTTP://x", false}, LinkCase{"Mailto:a", false},
                    LinkCase{"ftp://x", false}, LinkCase{" http://x", false}, LinkCase{"http:/x", false},
                    LinkCase{"file:///etc/passwd", false}, LinkCase{"", false},
                    // "." stops at a line break, so the whole text does not match.
                    LinkCase{"http://x\nfile:///y", false}));

TEST(LinkRule, AVeryLongLinkIsJudgedWithoutExhaustingTheStack) {
    // The rule was a regular expression that recursed once per character.
    InertLauncher launcher;
    const std::string tail(100000, 'a');
    EXPECT_TRUE(launcher.IsValidLink("https://" + tail));
    EXPECT_TRUE(launcher.IsValidLink("mailto:" + tail));
    EXPECT_FALSE(launcher.IsValidLink("https://" + tail + "\n"));
    EXPECT_FALSE(launcher.IsValidLink("ftp://" + tail));
}

}  // namespace
