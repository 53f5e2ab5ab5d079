// The session's chat window as its writer sees it: the notices, chat lines and participants it
// shows, and what its field and buttons send.
#include "app/platform/Collaboration/KMCollabChatWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "Common/UI/KVDialogUtils.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Collaboration/KMCollabFactory.h"
#include "app/platform/Dialogs/KMTextField.h"
#include "collab/Session/KVCollabChatController.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPayload.h"
#include "tests/app/support/APCollabDoubles.h"

namespace {

using apptest::AddParticipant;

// A session controller that keeps what it would send.
class CapturingController : public KVCollabController {
public:
    void HandlePacket(const KVCollabPacket& packet) override { sent.push_back(packet); }
    std::vector<std::string> SentTypes() const {
        std::vector<std::string> types;
        for (const KVCollabPacket& packet : sent) types.push_back(packet.GetType());
        return types;
    }
    std::vector<KVCollabPacket> sent;
};

KVCollabPacket Status(const std::string& name, const std::string& word) {
    return KVCollabPacket(KVCollabPacketType::kStatus,
                          KVCollabPayloadWriter().String(name).String(word).Bytes(),
                          KVCollabDestination::kEveryone);
}

KVCollabPacket Chat(const std::string& name, const std::string& text) {
    return KVCollabPacket(KVCollabPacketType::kChat,
                          KVCollabPayloadWriter().String(name).String(text).Bytes(),
                          KVCollabDestination::kEveryone);
}

// The transcript's paragraphs, each as "text" with "|b" for bold, "|i" for italic and "|r" or
// "|c" for right or centre alignment.
std::vector<std::string> Entries(const QTextBrowser& transcript) {
    std::vector<std::string> entries;
    for (QTextBlock block = transcript.document()->begin(); block.isValid(); block = block.next()) {
        std::string entry = block.text().toStdString();
        const QTextCharFormat format =
            block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        if (format.fontWeight() >= QFont::Bold) entry += "|b";
        if (format.fontItalic()) entry += "|i";
        if (block.blockFormat().alignment() & Qt::AlignRight) entry += "|r";
        if (block.blockFormat().alignment() & Qt::AlignHCenter) entry += "|c";
        entries.push_back(entry);
    }
    return entries;
}

// While it lives, alerts are answered in turn from the list (then with the first button) and
// their messages and the button titles their boxes show kept.
class ScriptedAlerts {
public:
    explicit ScriptedAlerts(std::vector<int> answers = {}) : mAnswers(std::move(answers)) {
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            messages.push_back(request.message);
            titles.push_back(KVDialogUtils::GetButtonTitles(request));
            if (mNext < mAnswers.size()) return mAnswers[mNext++];
            return 0;
        });
    }
    ~ScriptedAlerts() { KVDialogUtils::SetPresenter(mPrevious); }
    ScriptedAlerts(const ScriptedAlerts&) = delete;
    ScriptedAlerts& operator=(const ScriptedAlerts&) = delete;
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> titles;

private:
    std::vector<int> mAnswers;
    std::size_t mNext = 0;
    KVDialogUtils::Presenter mPrevious;
};

class KMCollabChatWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = KVCollabFactory::ExchangeInstance(std::make_unique<KMCollabFactory>());
        mController.SetLocalName("Ann");
        mChat = std::make_shared<KVCollabChatController>(mController, "Ann");
        mChat->CreateDialog();
        ASSERT_NE(Dialog(), nullptr);
    }
    void TearDown() override {
        mChat.reset();
        KVCollabFactory::ExchangeInstance(std::move(mPrevious));
    }
    KMCollabChatDialog* Dialog() const { return dynamic_cast<KMCollabChatDialog*>(mChat->GetDialog()); }
    KMCollabChatWindow& Window() const { return *Dialog()->GetWindow(); }
    // The editing role held by another participant.
    void GiveControlAway() {
        KVCollabControlRecord record;
        record.owner = record.holder = 7;
        mController.SetControlRecord(0, record);
    }

    CapturingController mController;
    std::shared_ptr<KVCollabChatController> mChat;
    std::unique_ptr<KVCollabFactory> mPrevious;
};

TEST_F(KMCollabChatWindowTest, TheFactoryMakesTheProgramsChatWindowOpenedHidden) {
    mChat->OpenDialog(false, "ROOM1");
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(Window().RoomField().text(), QStringLiteral("ROOM1"));
    EXPECT_TRUE(Window().RoomField().isReadOnly());
    mChat->ShowDialog();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Window().windowFlags() & Qt::Tool);
}

// The first notice is the welcome (the host's tells it how to share the session); then each
// participant's comings and goings, never the local participant's own but for its request for the
// editing role.
void ExpectNotices(KVCollabChatController& chat, KMCollabChatWindow& window, bool guest) {
    chat.OpenDialog(guest, "ROOM1");
    // The first status of the session shows only the welcome, whatever it said.
    chat.HandlePacket(Status("Bob", "userAdd"));
    chat.ShowDialog();
    chat.HandlePacket(Status("Bob", "userAdd"));
    chat.HandlePacket(Status("Ann", "userAdd"));
    chat.HandlePacket(Status("Ann", "ctlReq"));
    chat.HandlePacket(Status("Bob", "ctlChg"));
    chat.HandlePacket(Status("Bob", "unknown"));
    chat.HandlePacket(KVCollabPacket(KVCollabPacketType::kDisconnect,
                                     KVCollabPayloadWriter().String("Bob").Bytes(),
                                     KVCollabDestination::kLocal));
    const std::string welcome = guest
                                    ? "You have joined Session ID: ROOM1"
                                    : "You are now hosting Session ID: ROOM1\nShare the Session ID with your "
                                      "collaborators\n\"Refresh\" synchronizes guests' copies";
    EXPECT_EQ(window.Transcript().toPlainText().toStdString(),
              welcome +
                  "\nBob has joined the session\nAnn has requested editing role\nBob has editing role\n"
                  "Bob has left the session");
    for (const std::string& entry : Entries(window.Transcript()))
        EXPECT_TRUE(entry.ends_with("|i|r")) << entry;
}

TEST_F(KMCollabChatWindowTest, TheHostsNoticesReadAsTheSessionGoes) {
    ExpectNotices(*mChat, Window(), false);
}

TEST_F(KMCollabChatWindowTest, AGuestsNoticesReadAsTheSessionGoes) {
    ExpectNotices(*mChat, Window(), true);
}

// A long message grows its field line by line, taking the height from the transcript, and goes
// out whole with Return; the empty field is one line again.
TEST_F(KMCollabChatWindowTest, TheMessageFieldGrowsWithItsLinesAndReturnSendsThemAll) {
    mChat->OpenDialog(true, "ROOM1");
    mChat->ShowDialog();
    KMCollabChatWindow& window = Window();
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    };
    settle();
    KMTextField& field = window.MessageField();
    field.setFocus();
    settle();
    const int oneLine = field.height();
    const int transcript = window.Transcript().height();
    std::vector<int> heights{oneLine};
    for (const char* line : {"Page 3 is mine", "and page 4", "and the title page"}) {
        if (heights.size() > 1) QTest::keyClick(&field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&field, QString::fromLatin1(line));
        settle();
        heights.push_back(field.height());
    }
    // The empty field is one line high; each further line adds one.
    EXPECT_EQ(heights[0], heights[1]);
    for (std::size_t i = 2; i < heights.size(); ++i) EXPECT_LT(heights[i - 1], heights[i]) << i;
    EXPECT_LE(heights.back(), KMTextField::kMaximumHeight + 2 * field.frameWidth());
    EXPECT_EQ(transcript - (heights.back() - oneLine), window.Transcript().height());

    QTest::keyClick(&field, Qt::Key_Return);
    ASSERT_EQ(mController.SentTypes(), std::vector<std::string>{"chat"});
    EXPECT_EQ(mController.sent[0].GetPayload(), KVCollabPayloadWriter()
                                                    .String("Ann")
                                                    .String("Page 3 is mine\nand page 4\nand the title page")
                                                    .Bytes());
    settle();
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(oneLine, field.height());
}

TEST_F(KMCollabChatWindowTest, ALineTypedGoesToEveryoneAndIncomingLinesShowWithTheirSender) {
    mChat->OpenDialog(true, "ROOM1");
    mChat->ShowDialog();
    QTest::keyClicks(&Window().MessageField(), "Page 3 is mine");
    QTest::keyClick(&Window().MessageField(), Qt::Key_Return);
    EXPECT_TRUE(Window().MessageField().text().isEmpty());
    QTest::keyClick(&Window().MessageField(), Qt::Key_Return);  // an empty line sends nothing
    ASSERT_EQ(mController.SentTypes(), std::vector<std::string>{"chat"});
    EXPECT_EQ(mController.sent[0].GetPayload(),
              KVCollabPayloadWriter().String("Ann").String("Page 3 is mine").Bytes());
    EXPECT_EQ(mController.sent[0].GetDestination(), KVCollabDestination::kEveryone);

    mChat->HandlePacket(Chat("Bob", "Fine"));
    EXPECT_EQ(Window().GetBellCount(), 1);
    // With the sound off a line still asks for attention, but rings no bell.
    QTest::mouseClick(&Window().SoundButton(), Qt::LeftButton);
    EXPECT_FALSE(Window().IsSoundOn());
    mChat->HandlePacket(Chat("Cy", "Me too"));
    EXPECT_EQ(Window().GetBellCount(), 1);
    mChat->HandlePacket(
        KVCollabPacket(KVCollabPacketType::kBroadcastMessage, "Service at 9", KVCollabDestination::kLocal));
    const std::vector<std::string> entries = Entries(Window().Transcript());
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(entries.end() - 5, entries.end()),
              (std::vector<std::string>{"Bob|b", "Fine", "Cy|b", "Me too", "Service at 9|b|i|c"}));
}

TEST_F(KMCollabChatWindowTest, TheListShowsTheOthersSortedIgnoringCaseInTheirColours) {
    AddParticipant(mController, 3, "zed", KVColor(0, 0, 0xFFFF));
    AddParticipant(mController, 4, "Bob", KVColor(0, 0xFFFF, 0), true);
    AddParticipant(mController, 5, "amy", KVColor(0xFFFF, 0, 0));
    mChat->OpenDialog(true, "ROOM1");
    mChat->ShowDialog();
    QListWidget& list = Window().ParticipantList();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("amy"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Bob (editing)"));
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("zed"));
    const QImage swatch = list.item(0)->icon().pixmap(12, 12).toImage();
    EXPECT_EQ(swatch.pixelColor(6, 6), QColor(255, 0, 0));
}

// The holder of the editing role sends its copy to every guest, asked first; a participant
// without the role asks for it.
TEST_F(KMCollabChatWindowTest, RefreshSendsTheHoldersCopyAndEditAsksForTheRole) {
    ScriptedAlerts alerts({1, 0});
    mChat->OpenDialog(false, "ROOM1");
    mChat->ShowDialog();
    EXPECT_EQ(Window().RefreshButton().text(), QStringLiteral("&Refresh"));
    QTest::mouseClick(&Window().RefreshButton(), Qt::LeftButton);  // answered Cancel
    EXPECT_TRUE(mController.sent.empty());
    QTest::mouseClick(&Window().RefreshButton(), Qt::LeftButton);  // answered Refresh
    EXPECT_EQ(mController.SentTypes(), std::vector<std::string>{"sessStrt"});
    EXPECT_EQ(alerts.messages, (std::vector<std::string>(2, KVCollabChatDialog::kRefreshMessage)));
    // The question shows both buttons (before, only Refresh: Cancel could not be chosen, and
    // Escape refreshed).
    EXPECT_EQ(alerts.titles.front(), (std::vector<std::string>{"Refresh", "Cancel"}));

    mController.sent.clear();
    GiveControlAway();
    mChat->RefreshUsers();
    EXPECT_EQ(Window().RefreshButton().text(), QStringLiteral("&Edit"));
    QTest::mouseClick(&Window().RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(mController.SentTypes(), (std::vector<std::string>{"status", "ctlReq"}));
    EXPECT_EQ(alerts.messages.size(), 2u);
}

TEST_F(KMCollabChatWindowTest, TheScriptLineNamesTheScriptWithoutItsExtension) {
    mChat->SetScriptName("Pilot.kvx");
    EXPECT_EQ(Window().ScriptLabel().text(), QStringLiteral("Shared Script: Pilot"));
}

// Closing the window leaves the session; unconnected, nothing is asked first.
TEST_F(KMCollabChatWindowTest, ClosingTheWindowLeavesTheSession) {
    ScriptedAlerts alerts;
    mChat->OpenDialog(false, "ROOM1");
    mChat->ShowDialog();
    // As the window manager's close button closes it.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(&Window(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(mController.SentTypes(), std::vector<std::string>{"disconn"});
    EXPECT_TRUE(alerts.messages.empty());
    // The program closing it (as it quits, having asked about the session) sends nothing.
    mController.sent.clear();
    Window().close();
    EXPECT_TRUE(mController.sent.empty());
}

}  // namespace

namespace {

// The transcript's background and a line's ink, as the window draws them.
struct Drawn {
    QColor background;
    int darkestInk = 255;
};
Drawn DrawnTranscript(QTextBrowser& transcript) {
    const QImage picture = transcript.viewport()->grab().toImage();
    Drawn drawn;
    drawn.background = picture.pixelColor(picture.width() - 3, picture.height() - 3);
    int lightest = 0;
    for (int y = 0; y < std::min(picture.height(), 40); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int lightness = picture.pixelColor(x, y).lightness();
            drawn.darkestInk = std::min(drawn.darkestInk, lightness);
            lightest = std::max(lightest, lightness);
        }
    // In a dark window the ink is the lightest colour drawn.
    if (drawn.background.lightness() < 128) drawn.darkestInk = lightest;
    return drawn;
}

// The chat window follows the colour theme, as the script windows do: dark in night mode, and
// back to the application's colours after. Before, it kept its light colours in night mode.
TEST_F(KMCollabChatWindowTest, TheWindowFollowsTheColourTheme) {
    const bool night = KVAppPrefs::IsNightMode();
    if (night) KVAppPrefs::SetNightMode(false);
    mChat->OpenDialog(false, "ROOM1");
    mChat->ShowDialog();
    mChat->HandlePacket(Chat("Bob", "Hello there"));
    const Drawn light = DrawnTranscript(Window().Transcript());
    EXPECT_GT(light.background.lightness(), 200);
    EXPECT_LT(light.darkestInk, 100);
    EXPECT_FALSE(Window().IsNightAppearance());

    KVAppPrefs::SetNightMode(true);
    EXPECT_TRUE(Window().IsNightAppearance());
    const Drawn dark = DrawnTranscript(Window().Transcript());
    EXPECT_LT(dark.background.lightness(), 100);
    EXPECT_GT(dark.darkestInk, 150);
    EXPECT_LT(Window().MessageField().palette().color(QPalette::Base).lightness(), 100);
    EXPECT_LT(Window().ParticipantList().palette().color(QPalette::Base).lightness(), 100);

    KVAppPrefs::SetNightMode(false);
    EXPECT_FALSE(Window().IsNightAppearance());
    EXPECT_EQ(DrawnTranscript(Window().Transcript()).background, light.background);
    KVAppPrefs::SetNightMode(night);
}

}  // namespace
