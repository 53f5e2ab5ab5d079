/*
 * Drives the collaboration session dialogs, the settings behind the server address and the Tools
 * menu entry without a user or a server. Some tests type into a window directly and read its
 * answers. Others go through KMCollabFactory, where a replacement runner receives the dialog,
 * fills it in and returns its result, which the factory then turns into the request or the output
 * arguments. The runner is static state of the factory, so each test that replaces it must put the
 * previous one back.
 */
#include "app/platform/Collaboration/KMCollabSessionWindows.h"

#include <fstream>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Common/Prefs/KVPreferences.h"
#include "app/platform/Collaboration/KMCollabFactory.h"
#include "app/platform/Windows/KMToolsMenu.h"
#include "collab/Session/KVCollabSessionRequest.h"
#include "collab/Session/KVNetworkIPAddress.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APOwnPreferences.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before a test reads it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Looks through all descendants by object name, not by the visible label; the result is null when
// nothing matches.
QPushButton* Button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(KMCollabSessionWindowsTest, ASessionIDTypedInLowerCaseShowsAndIsHandedOverInUpperCase) {
    KMCollabSessionWindow window;
    QTest::keyClicks(&window.RoomField(), "room 7a");
    EXPECT_EQ(window.RoomField().text(), QStringLiteral("ROOM 7A"));
    // The ID handed over is percent-encoded as well as upper case: typing "room 7a" shows "ROOM
    // 7A" and yields "ROOM%207A".
    EXPECT_EQ(window.RoomID(), "ROOM%207A");
}

TEST(KMCollabSessionWindowsTest, JoinNeedsANameAndASessionID) {
    struct Case {
        const char* name;
        const char* room;
        bool enabled;
    };
    // The third case has a session ID, so only the blank name can keep Join disabled: three spaces
    // count as no name.
    const Case cases[] = {{"", "", false}, {"Ann", "", false}, {"   ", "ABC", false}, {"Ann", "abc", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.room);
        KMCollabSessionWindow window;
        QTest::keyClicks(&window.UserNameField(), c.name);
        QTest::keyClicks(&window.RoomField(), c.room);
        EXPECT_EQ(Button(window, "Join")->isEnabled(), c.enabled);
        // Called directly, not through the button, so Join() itself has to refuse incomplete
        // answers and leave the action at kCancel.
        window.Join();
        EXPECT_EQ(window.Action(),
                  c.enabled ? KVCollabSessionRequest::kJoin : KVCollabSessionRequest::kCancel);
    }
}

TEST(KMCollabSessionWindowsTest, TheSessionWindowFillsTheRequestAsTheUserAnswers) {
    apptest::OwnPreferences preferences;
    KMCollabFactory::Runner previous = KMCollabFactory::SetRunner([](QDialog& dialog) {
        auto& window = static_cast<KMCollabSessionWindow&>(dialog);
        QTest::keyClicks(&window.UserNameField(), "  Bob ");
        QTest::keyClicks(&window.RoomField(), "k3y");
        window.Join();
        return window.Action();
    });
    KVCollabSessionRequest request;
    KMCollabFactory().AskStartSession(request);
    KMCollabFactory::SetRunner(previous);
    EXPECT_EQ(request.action, KVCollabSessionRequest::kJoin);
    EXPECT_EQ(request.userName, "Bob");
    EXPECT_EQ(request.roomName, "K3Y");
    EXPECT_EQ(request.address.GetPort(), KVNetworkIPAddress::kDefaultPort);
    EXPECT_EQ(request.address.GetHost(), "");  // no default server: a start without one fails
}

TEST(KMCollabSessionWindowsTest, TheJoinSheetTrimsTheNameButNotTheSessionID) {
    apptest::OwnPreferences preferences;
    KMCollabFactory::Runner previous = KMCollabFactory::SetRunner([](QDialog& dialog) {
        auto& window = static_cast<KMCollabDetailsWindow&>(dialog);
        // The name trims to nothing, yet the sheet is still accepted; unlike the session window,
        // it does not insist on a name.
        QTest::keyClicks(&window.UserNameField(), "  ");
        QTest::keyClicks(window.RoomField(), "ab");
        return int(QDialog::Accepted);
    });
    // The port goes in as 1234 and must come back unchanged, since the runner never touches it.
    KVNetworkIPAddress address("old", 1234);
    std::string name;
    std::string room;
    EXPECT_TRUE(KMCollabFactory().AskStartClient(address, name, room));
    KMCollabFactory::SetRunner(previous);
    EXPECT_EQ(name, "");
    EXPECT_EQ(room, "AB");
    EXPECT_EQ(address.GetPort(), 1234);
}

// The settings name the server, its port and a PEM file of further trusted authorities; a file
// with no certificate in it is not trusted.
TEST(KMCollabSessionWindowsTest, TheSettingsNameTheServerAndItsAuthorities) {
    apptest::OwnPreferences preferences;
    kvtest::TempDir folder;
    const std::string pem = folder.File("ca.pem");
    const std::string junk = folder.File("junk.pem");
    WriteText(pem, "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    WriteText(junk, "not a certificate");
    struct Case {
        std::string file;
        bool trusted;
    };
    // Host and port are expected in all three cases, so an unusable or missing authorities file
    // costs only the certificates, not the server address.
    for (const Case& c : {Case{pem, true}, Case{junk, false}, Case{folder.File("missing.pem"), false}}) {
        SCOPED_TRACE(c.file);
        KVPreferences settings;
        settings.SetString(KMCollabFactory::kServerHostSetting, "relay.example");
        settings.SetInt(KMCollabFactory::kServerPortSetting, 9443);
        settings.SetString(KMCollabFactory::kAuthoritiesSetting, c.file);
        KVNetworkIPAddress address;
        // Only the address and a flag are passed, so the settings must be found in the store that
        // the KVPreferences object above wrote to.
        KMCollabFactory::ConfigureAddress(address, true);
        EXPECT_EQ(address.GetHost(), "relay.example");
        EXPECT_EQ(address.GetPort(), 9443);
        EXPECT_EQ(address.GetCertificates() != nullptr, c.trusted);
    }
}

// The program's Tools menu reaches the session window through Collaborate..., which can be chosen
// only while no session starts or runs (it would do nothing then).
TEST(KMCollabSessionWindowsTest, CollaborateInTheToolsMenuIsEnabledOnlyWithoutASession) {
    apptest::DocumentEnvironment environment;
    apptest::ScriptedCollabScope collab;
    QMenuBar bar;
    QMenu& tools = KMToolsMenu::Add(bar);
    QAction* collaborate = nullptr;
    for (QAction* action : tools.actions())
        if (KMMenuMnemonics::Plain(action->text()) == QStringLiteral("Collaborate...")) collaborate = action;
    ASSERT_NE(collaborate, nullptr);
    // The final false checks that the entry comes back once a session is over.
    for (bool active : {false, true, false}) {
        SCOPED_TRACE(active);
        collab.Controller().sessionActive = active;
        // The menu is never opened here, so the signal is sent by hand to have the entry's state
        // brought up to date.
        emit tools.aboutToShow();
        EXPECT_EQ(collaborate->isEnabled(), !active);
    }
    // The last pass left the entry enabled and aboutToShow is not sent again, so trigger() still
    // reaches the handler; a disabled QAction would ignore it. The handler must therefore check
    // for a session itself, and the dialog count stays 0.
    collab.Controller().sessionActive = true;
    collaborate->trigger();
    EXPECT_EQ(collab.Controller().dialogs, 0);
}

}  // namespace
