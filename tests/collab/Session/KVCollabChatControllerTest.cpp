/*
 * Checks the chat controller from both sides: the packets it hands to a session controller and the
 * packets it passes on to its window. One stub stores outgoing packets instead of sending them,
 * the other logs which display call a packet ended in. The window reaches the chat controller
 * through a replaced factory instance, so the replacement has to be in place before CreateDialog
 * and is undone at the end. The text helpers are static and are checked without a session.
 */
#include "collab/Session/KVCollabChatController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collab/Session/KVCollabChatDialog.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Session/KVCollabPayload.h"

namespace {

// Overriding HandlePacket ends the path right behind the chat controller, so no connection is
// needed, and the copies in sent keep the order of the calls.
class CapturingController : public KVCollabController {
public:
    void HandlePacket(const KVCollabPacket& packet) override { sent.push_back(packet); }
    std::vector<KVCollabPacket> sent;
};

class RecordingDialog : public KVCollabChatDialog {
public:
    void Show() override {}
    void Close() override {}
    void SetRoom(const std::string&) override {}
    void SetScriptName(const std::string&) override {}
    // The prefix tells which method was called and the suffix which packet it got, so a sessEnd
    // packet shown as a status reads "status sessEnd".
    void ShowChat(const KVCollabPacket& packet) override { shown.push_back("chat " + packet.GetType()); }
    void ShowStatus(const KVCollabPacket& packet) override { shown.push_back("status " + packet.GetType()); }
    std::vector<std::string> shown;
};

TEST(KVCollabChatControllerTest, AChatLineGoesToEveryoneAndAnEmptyOneNowhere) {
    CapturingController controller;
    controller.SetLocalName("Ann");
    auto chat = std::make_shared<KVCollabChatController>(controller, "Ann");
    chat->SendChat("");
    EXPECT_TRUE(controller.sent.empty());
    chat->SendChat("hi");
    ASSERT_EQ(controller.sent.size(), 1u);
    EXPECT_EQ(controller.sent[0].GetType(), "chat");
    EXPECT_EQ(controller.sent[0].GetDestination(), KVCollabDestination::kEveryone);
    // The payload holds the sender first and the text second. Building the expected bytes with the
    // writer keeps the test free of how strings are encoded.
    EXPECT_EQ(controller.sent[0].GetPayload(), KVCollabPayloadWriter().String("Ann").String("hi").Bytes());
}

TEST(KVCollabChatControllerTest, AskingForTheEditingRoleSendsAStatusToAllThenTheRequestToTheOthers) {
    CapturingController controller;
    controller.SetLocalName("Bob");
    auto chat = std::make_shared<KVCollabChatController>(controller, "Bob");
    chat->RequestControl();
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_EQ(controller.sent[0].GetType(), "status");
    EXPECT_EQ(controller.sent[0].GetDestination(), KVCollabDestination::kEveryone);
    EXPECT_EQ(controller.sent[0].GetPayload(),
              KVCollabPayloadWriter().String("Bob").String("ctlReq").Bytes());
    EXPECT_EQ(controller.sent[1].GetType(), "ctlReq");
    EXPECT_EQ(controller.sent[1].GetDestination(), KVCollabDestination::kOthers);
    // Unlike the status before it, the request is compared with the bare name, not with bytes
    // built by the writer.
    EXPECT_EQ(controller.sent[1].GetPayload(), "Bob");
}

TEST(KVCollabChatControllerTest, TheWindowsLinesAndListReadAsTheWriterSeesThem) {
    EXPECT_EQ(KVCollabChatController::JoinedText("ROOMAB", false), "You have joined Session ID: ROOMAB");
    EXPECT_EQ(KVCollabChatController::JoinedText("ROOMAB", true),
              "You are now hosting Session ID: ROOMAB\nShare the Session ID with your collaborators\n"
              "\"Refresh\" synchronizes guests' copies");
    struct Case {
        const char* word;
        const char* line;
    };
    // A word that is not known gives an empty line, not an error.
    const Case cases[] = {{"ctlReq", "Ann has requested editing role"},
                          {"userAdd", "Ann has joined the session"},
                          {"disconn", "Ann has left the session"},
                          {"ctlChg", "Ann has editing role"},
                          {"other", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(KVCollabChatController::StatusText("Ann", c.word), c.line) << c.word;
    // The local user's own name is left out and the rest are sorted; "zed" comes first in the
    // input, so keeping the input order would fail.
    EXPECT_EQ(KVCollabChatController::ListedNames({"zed", "Ann", "bob", "Me", "Bea"}, "Me"),
              (std::vector<std::string>{"Ann", "Bea", "bob", "zed"}));
}

TEST(KVCollabChatControllerTest, ChatAndStatusPacketsReachTheWindowAndOthersAreIgnored) {
    CapturingController controller;
    auto chat = std::make_shared<KVCollabChatController>(controller, "Ann");
    // Without a window nothing breaks.
    EXPECT_NO_THROW(chat->HandlePacket(KVCollabPacket("chat", "x", 1)));
    class Factory : public KVCollabFactory {
    public:
        std::unique_ptr<KVCollabChatDialog> CreateChatDialog(std::weak_ptr<KVCollabChatController>) override {
            auto dialog = std::make_unique<RecordingDialog>();
            // The raw pointer is taken before the return hands ownership to the caller, and is
            // good only while the caller keeps the dialog.
            made = dialog.get();
            return dialog;
        }
        RecordingDialog* made = nullptr;
    };
    auto factory = std::make_unique<Factory>();
    // The move on the next line empties factory, so the pointer for looking at made is taken
    // first.
    Factory* installed = factory.get();
    auto previous = KVCollabFactory::ExchangeInstance(std::move(factory));
    chat->CreateDialog();
    ASSERT_NE(installed->made, nullptr);
    // Four packets give three entries: sessEnd shares the status path, and bogus matches neither
    // path.
    for (const char* type : {"chat", "status", "sessEnd", "bogus"})
        chat->HandlePacket(KVCollabPacket(type, "", 1));
    EXPECT_EQ(installed->made->shown,
              (std::vector<std::string>{"chat chat", "status status", "status sessEnd"}));
    // The chat controller goes while the factory that made its dialog is still installed. The
    // exchange that follows returns that factory as a temporary, which is destroyed at once, so
    // installed must not be used after it.
    chat.reset();
    KVCollabFactory::ExchangeInstance(std::move(previous));
}

}  // namespace
