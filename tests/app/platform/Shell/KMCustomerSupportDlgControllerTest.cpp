// The customer support window: its version, the five captions linked in the captions' byte order
// in the paragraph's font, addresses from the settings escaped in the markup (a quote or a "<"
// stays part of the address), links opened through the launcher, and the alert when no system
// information tool can be started.
#include "app/platform/Shell/KMCustomerSupportDlgController.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVXMLStringMgr.h"
#include "app/Shell/KVCustomerSupportLinks.h"
#include "platform/App/KMApplicationLauncher.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Strings/KMXMLStringMgr.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APLinkRecorder.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Dialog = KMCustomerSupportDlgController;

// One link of a label's markup: its text and its target, as the label's reader sees them.
struct Link {
    // The text of one fragment, with the markup's entities already decoded.
    std::string text;
    // The target as the parser read it: an escaped quote or ampersand comes back as the plain
    // character, so it compares directly with the address that was set.
    std::string href;
    // Lets whole vectors be compared, so the order and number of the links count as well as their
    // contents.
    friend bool operator==(const Link&, const Link&) = default;
};

// Lets Qt parse the markup, then walks the blocks and their fragments and keeps those formatted as
// anchors. The links come back in document order, one for each fragment, so an anchor whose
// formatting changed midway would give more than one.
std::vector<Link> LinksOf(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    std::vector<Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor())
                links.push_back(
                    {fragment.text().toStdString(), fragment.charFormat().anchorHref().toStdString()});
        }
    }
    return links;
}

// Drops the tags and decodes the entities, so a comparison with the source text shows whether
// linking lost or added any characters.
std::string PlainTextOf(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().toStdString();
}

// GoogleTest prints the links of a failed comparison through this operator; without it they would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Link& link) {
    return out << link.text << " -> " << link.href;
}

// Preferences in a temporary file, the application's string tables, the desktop launcher whose
// links a recorder takes, alerts recorded.
class KMCustomerSupportDlgControllerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so mDir exists when the settings path is taken from
    // it, and the service scopes are in place before the instances are set. The string tables are
    // the source tree's own, which the alert test needs for its message.
    KMCustomerSupportDlgControllerTest() {
        KMPlatform::InstallFileSystem();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mDir.File("Korvel.ini")));
        KVApplicationLauncher::SetInstance(std::make_unique<KMApplicationLauncher>());
        KVXMLStringMgr::SetInstance(std::make_unique<KMXMLStringMgr>(
            std::filesystem::path(KORVEL_SOURCE_DIR) / "resources" / "StringTables"));
    }

    // Declared first and so destroyed last: the folder outlives the service scopes and the
    // recorders below.
    kvtest::TempDir mDir;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mPrefsScope;
    kvtest::EmptyServiceScope<KVApplicationLauncher> mLauncherScope;
    kvtest::EmptyServiceScope<KVXMLStringMgr> mStringsScope;
    apptest::LinkRecorder recorder;
    apptest::AlertRecorder alerts;
};

TEST_F(KMCustomerSupportDlgControllerTest, ShowsTheVersion) {
    Dialog dialog;
    // The version is written out here, so a new one needs a change in both checks.
    EXPECT_EQ(QStringLiteral("11.0.3"), dialog.GetVersionField().text());
    EXPECT_EQ(QStringLiteral("11.0.3"), Dialog::GetVersion());
}

TEST_F(KMCustomerSupportDlgControllerTest, TheFiveCaptionsLinkToTheirPages) {
    Dialog dialog;
    const QString html = dialog.GetParagraphField().text();
    // Without its markup the paragraph must equal the constant it was made from: linking adds
    // anchors and changes no wording.
    EXPECT_EQ(Dialog::kParagraph, PlainTextOf(html));
    // In the paragraph's order.
    EXPECT_EQ((std::vector<Link>{
                  {"knowledge base", "https://korvel.example.org/support/knowledge-base/"},
                  {"interactive troubleshooter", "https://korvel.example.org/support/troubleshooter/"},
                  {"email", "https://korvel.example.org/support/email/"},
                  {"chat", "https://korvel.example.org/support/chat/"},
                  {"phone ticket", "https://korvel.example.org/support/call-us/"},
              }),
              LinksOf(html));
    // The table's order is not the paragraph's: "chat" comes first here, while "knowledge base" is
    // the first link above.
    std::vector<std::string> captions;
    for (const auto& [caption, address] : KVCustomerSupportLinks::GetLinks()) captions.push_back(caption);
    EXPECT_EQ((std::vector<std::string>{"chat", "email", "interactive troubleshooter", "knowledge base",
                                        "phone ticket"}),
              captions);
    EXPECT_EQ((std::vector<Link>{{"https://korvel.example.org/", "https://korvel.example.org/"}}),
              LinksOf(dialog.GetSupportHomeField().text()));
}

TEST_F(KMCustomerSupportDlgControllerTest, TheLinksAreInTheFieldsFont) {
    QFont font(QStringLiteral("Courier Korvel"));
    // The number is carried over as it is with a px unit: 13 points here become 13px in the style.
    font.setPointSize(13);
    const QString html = Dialog::MakeParagraphHTML(QStringLiteral("Try the chat."), font);
    EXPECT_TRUE(
        html.startsWith(QStringLiteral("<span style=\"font-family:'Courier Korvel'; font-size:13px;\">")))
        << html.toStdString();
    // A family with a quote of its own cannot end the style's value.
    font.setFamily(QStringLiteral("Odd'; color:red"));
    // Both the quote and the semicolon are dropped, so "Odd'; color:red" becomes "Odd color:red"
    // and stays inside the quoted family name instead of starting a colour rule.
    EXPECT_TRUE(
        Dialog::AttributedStringFromString(QStringLiteral("x"), font)
            .startsWith(QStringLiteral("<span style=\"font-family:'Odd color:red'; font-size:13px;\">")));
}

TEST_F(KMCustomerSupportDlgControllerTest, AddressesFromTheSettingsAreEscaped) {
    // Left unescaped, the double quote could end the href early and the b tag would become an
    // element of the paragraph.
    const std::string odd = "https://help.example.net/chat?a=1&b=\"2\"><b>bold</b>";
    KVPreferences().SetString("Support Link chat", odd);
    // Only chat has an address of its own in this test. The one for email is built from this base
    // with "/support/email/" added, so the base's "<x>" and quote have to survive in the middle of
    // the link.
    KVPreferences().SetString("Web Links Base URL", "https://help.example.net/<x>\"");
    const QString html = Dialog::MakeParagraphHTML(QStringLiteral("A chat, an <email> & more."), QFont());
    // These two checks read the raw markup: "<b>" would come from the address and "<email>" from
    // the text, and neither may appear as a tag.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<email>")));
    EXPECT_EQ("A chat, an <email> & more.", PlainTextOf(html));
    // The word email is linked even between angle brackets, which stay outside the link as text.
    EXPECT_EQ((std::vector<Link>{{"chat", odd}, {"email", "https://help.example.net/<x>\"/support/email/"}}),
              LinksOf(html));
}

TEST_F(KMCustomerSupportDlgControllerTest, AMissingCaptionStaysText) {
    const QString html =
        Dialog::MakeParagraphHTML(QStringLiteral("Only email here, and email again."), QFont());
    // The word email occurs twice but gives one link, and the captions that do not occur give
    // none.
    EXPECT_EQ((std::vector<Link>{{"email", "https://korvel.example.org/support/email/"}}), LinksOf(html));
}

TEST_F(KMCustomerSupportDlgControllerTest, AChosenLinkOpensInTheBrowser) {
    Dialog dialog;
    // Emitting the label's signal stands for a click on the link, so the window need not be shown.
    emit dialog.GetParagraphField().linkActivated(QStringLiteral("https://korvel.example.org/support/chat/"));
    // What is not a web address is not opened.
    emit dialog.GetParagraphField().linkActivated(QStringLiteral("file:///etc/passwd"));
    emit dialog.GetSupportHomeField().linkActivated(QStringLiteral("https://korvel.example.org/"));
    // The file address leaves no entry, so just the two web addresses remain, in the order they
    // were chosen.
    EXPECT_EQ((QStringList{"https://korvel.example.org/support/chat/", "https://korvel.example.org/"}),
              recorder.links);
}

TEST_F(KMCustomerSupportDlgControllerTest, WithoutAToolTheSystemInformationButtonAlerts) {
    for (const char* tool : {"", "no-such-information-tool", "/nonexistent/tool"}) {
        SCOPED_TRACE(tool);
        KVPreferences().SetString(Dialog::kSystemInformationToolKey, tool);
        // The recorder lives for the whole test; without this the second round would count two
        // alerts.
        alerts.alerts.clear();
        Dialog dialog;
        dialog.show();
        dialog.GetSystemInfoButton().click();
        ASSERT_EQ(1u, alerts.alerts.size());
        EXPECT_EQ(KVXMLStringMgr::GetInstance()->GetString("kCouldNotLaunchSystemProfiler"),
                  alerts.messages[0]);
        // The comparison above would also hold if the table gave an empty text for both sides;
        // this rules that out.
        EXPECT_FALSE(alerts.messages[0].empty());
        EXPECT_EQ(std::vector<std::string>{"OK"}, KVDialogUtils::GetButtonTitles(alerts.alerts[0]));
        // The failed start must leave the window open, which is why it was shown before the click.
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(KMCustomerSupportDlgControllerTest, AConfiguredToolStartsWithoutAnAlert) {
    // The standard command "true" ends at once with success, so a real process is started without
    // any other effect.
    KVPreferences().SetString(Dialog::kSystemInformationToolKey, "true");
    Dialog dialog;
    dialog.GetSystemInfoButton().click();
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(KMCustomerSupportDlgControllerTest, CloseEndsTheWindowWithZero) {
    Dialog dialog;
    dialog.show();
    dialog.GetCloseButton().click();
    // The window was shown first, so its being hidden now is the click's doing.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(0, dialog.result());
}

}  // namespace
