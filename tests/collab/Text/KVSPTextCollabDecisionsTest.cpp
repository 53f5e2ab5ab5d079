// The delegate's decisions, payloads and rebasing against a controller that keeps what it is
// asked to send, with no connection: the local participant's id is 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoMgrDelegate.h"
#include "FolioText/Tokens/KVTextCommandNames.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "collab/Text/KVSPTextCollabUndoMgrDelegate.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Range = KVGenericRange<int>;
constexpr std::uint64_t kLocal = 0;  // no connection: the local participant's id
// With Share(kOwner) the local participant is a guest, and with Share(kLocal) it is the owner.
// kPeer is a third participant who is neither.
constexpr std::uint64_t kOwner = 5;
constexpr std::uint64_t kPeer = 7;

// Stands in for the network end: a packet handed over for sending is copied into a list and goes
// nowhere. The two lists grow together, so recipients[i] belongs to sent[i].
class CapturingController : public KVCollabController {
public:
    void HandlePacket(const KVCollabPacket& packet) override {
        sent.push_back(packet);
        recipients.push_back(packet.GetRecipients());
    }
    std::vector<KVCollabPacket> sent;
    std::vector<std::vector<std::uint64_t>> recipients;
};

std::string Hex(const std::string& bytes) {
    std::string hex = kvtest::ToHex(bytes.data(), bytes.size());
    // The spaces go so that the result can be compared with the golden bytes, which are written as
    // adjoining literals with no separators.
    hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
    return hex;
}

// The command name of a sent "command" packet.
std::string NameOf(const KVCollabPacket& packet) {
    // The name starts at byte 32: 8 bytes of range, 8 of origin, 8 of change count, 4 of record
    // length and 4 of name length come before it. Byte 31 is the lowest byte of the big-endian
    // name length, which is enough for names of up to 255 characters.
    const std::string& payload = packet.GetPayload();
    // A shorter payload has no byte 31 to read, and substr(32) would throw on it. Such a packet
    // compares as having an empty name.
    if (payload.size() < 32) return {};
    const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(payload[31]));
    return payload.substr(32, length);
}

// The header of a command payload and the record of a command with a string argument.
std::string Payload(Range range, std::uint64_t origin, std::uint64_t count, const std::string& name,
                    const std::string& argument, bool withArgument = true) {
    KVMemObject block;
    KVOStream stream(block);
    stream.WritePair(range);
    // The 64-bit fields are written a byte at a time, highest first, so their order does not
    // depend on the machine. A count of 1 becomes seven zero bytes and then 01.
    for (int shift = 56; shift >= 0; shift -= 8) stream << static_cast<char>((origin >> shift) & 0xFF);
    for (int shift = 56; shift >= 0; shift -= 8) stream << static_cast<char>((count >> shift) & 0xFF);
    // The record length leaves out its own four bytes and counts each string with its four-byte
    // length. "TypeText" with "hi" gives 4 + 8 + 4 + 2 = 18; without an argument it is 12.
    const std::int32_t recordLength =
        static_cast<std::int32_t>(4 + name.size() + (withArgument ? 4 + argument.size() : 0));
    stream << recordLength << name;
    if (withArgument) stream << argument;
    // The length is passed explicitly because the payload is full of zero bytes, and a string
    // built from the pointer alone would end at the first of them.
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

// Each test gets a new controller, delegate and two-paragraph script. Nothing is attached until
// Share is called or the test attaches the delegate itself, so the edits made in SetUp never pass
// through the delegate.
class KVSPTextCollabDecisionsTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        // Usage events go into this fixture's list by name. The sink holds a pointer to the
        // fixture, so TearDown must put the previous one back before the fixture is destroyed.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { events.push_back(event.name); });
        mController = std::make_shared<CapturingController>();
        auto delegate = std::make_unique<KVSPTextCollabCommandDelegate>(mController);
        // The plain pointer is taken before ownership moves to the controller. It is good only
        // while the controller keeps that delegate.
        mDelegate = delegate.get();
        mController->SetDelegate(std::move(delegate));
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        mText = mDocument->GetText();
        mText->SetText(KVString("INT. HOUSE\rAnn waits."), KVRangeSpec(0, mText->GetTextLength()));
        // The caret stands after "INT", which is why text typed by the tests without moving it
        // appears as "INThi. HOUSE" or "INTx. HOUSE".
        mText->SetSelection(KVRangeSpec(3), false);
    }
    void TearDown() override {
        // The delegate leaves the text while both still exist, since the controller that owns it
        // is released next. Some tests have ended the session by now, so detaching must also work
        // on a delegate that is no longer attached.
        mDelegate->DetachFromText();
        mController.reset();
        mDocument.reset();
        KVUsageAnalytics::SetSink(mPreviousSink);
        // The hosting flag belongs to the factory and outlives the fixture. Left set, it would
        // make the next test's local participant a host.
        KVCollabFactory::HostingFlag().store(false);
        FTTextFixture::TearDown();
    }

    // The script shared, with the given owner; the local participant knows kPeer.
    void Share(std::uint64_t owner) {
        // The delegate is attached last, when the control record, the loaded mark and the
        // participants it consults are in place. Tests that end the session in a loop call this
        // again to attach it anew.
        KVCollabControlRecord record;
        record.document = mDocument;
        record.owner = record.holder = owner;
        mController->SetControlRecord(0, record);
        mController->SetDocumentLoaded(true);
        auto peer = std::make_shared<KVSessionUser>();
        peer->id = kPeer;
        mController->GetParticipants()[kPeer] = peer;
        auto owning = std::make_shared<KVSessionUser>();
        owning->id = owner;
        mController->GetParticipants()[owner] = owning;
        mDelegate->AttachToText(*mText);
    }

    std::string Text() {
        // The text is read as stored, so capitals that an element merely displays do not affect
        // the comparison. Paragraphs are separated by a carriage return.
        return mText
            ->GetText(KVRangeSpec(0, mText->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    }

    // The publisher is set on the packet, apart from the origin written inside the payload. A test
    // can therefore make the two disagree, as a command forged in the owner's name would.
    void Receive(const std::string& payload, std::uint64_t publisher) {
        KVCollabPacket packet("command", payload, KVCollabDestination::kOthers);
        packet.SetPublisher(publisher);
        mDelegate->HandlePacket(packet);
    }

    std::shared_ptr<CapturingController> mController;
    KVSPTextCollabCommandDelegate* mDelegate = nullptr;
    std::shared_ptr<KVSPDocument> mDocument;
    KVSPText* mText = nullptr;
    std::vector<std::string> events;

private:
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST_F(KVSPTextCollabDecisionsTest, AGuestsTypingIsSentToTheOwnerAloneAsGoldenBytesAndNotPerformed) {
    Share(kOwner);
    mText->TypeText(KVString("hi"));
    // The guest's own copy stays as it was: its typing is a request to the owner, and its text
    // changes when a command from the owner is received.
    EXPECT_EQ(Text(), "INT. HOUSE\rAnn waits.");
    ASSERT_EQ(mController->sent.size(), 1u);
    const KVCollabPacket& packet = mController->sent[0];
    EXPECT_EQ(packet.GetType(), "command");
    EXPECT_EQ(packet.GetDestination(), KVCollabDestination::kRecipients);
    EXPECT_EQ(mController->recipients[0], std::vector<std::uint64_t>{kOwner});
    // start 3, end 3, origin 0, change count 0, record length 18, "TypeText", "hi".
    EXPECT_EQ(Hex(packet.GetPayload()),
              "00000003"
              "00000003"
              "0000000000000000"
              "0000000000000000"
              "00000012"
              "00000008"
              "5479706554657874"
              "00000002"
              "6869");
}

TEST_F(KVSPTextCollabDecisionsTest, TheOwnerPerformsAtOnceAndSendsToEveryoneElseWithItsChangeCount) {
    Share(kLocal);
    mText->TypeText(KVString("hi"));
    EXPECT_EQ(Text(), "INThi. HOUSE\rAnn waits.");
    // Other packets, such as a selection, may go out before the command, so the test asks for at
    // least one packet and looks at the last.
    ASSERT_FALSE(mController->sent.empty());
    const KVCollabPacket& packet = mController->sent.back();
    EXPECT_EQ(packet.GetDestination(), KVCollabDestination::kOthers);
    EXPECT_TRUE(mController->recipients.back().empty());
    EXPECT_EQ(mDelegate->GetChangeLogSize(), 1u);
    // The change count in the header is 1, not 0: the owner logs its change first and then sends
    // the count that includes it.
    EXPECT_EQ(Hex(packet.GetPayload()), Hex(Payload({3, 3}, kLocal, 1, "TypeText", "hi")));
}

// The document is never marked as loaded here. The same keystroke is tried twice with the same
// owner on record, and the hosting flag alone differs between the two.
TEST_F(KVSPTextCollabDecisionsTest, BeforeTheScriptArrivesAGuestsEditsAreRefusedAndAHostsPerformedUnsent) {
    KVCollabControlRecord record;
    record.document = mDocument;
    record.owner = kOwner;
    mController->SetControlRecord(0, record);
    mDelegate->AttachToText(*mText);
    mText->TypeText(KVString("x"));
    EXPECT_EQ(Text(), "INT. HOUSE\rAnn waits.");
    KVCollabFactory::HostingFlag().store(true);
    mText->TypeText(KVString("x"));
    EXPECT_EQ(Text(), "INTx. HOUSE\rAnn waits.");
    EXPECT_TRUE(mController->sent.empty());
}

TEST_F(KVSPTextCollabDecisionsTest, RebasingMovesALateCommandOverTheOwnersLoggedChanges) {
    Share(kLocal);
    // One change is on the owner's log: 5 characters inserted at 10. A sender's count tells how
    // many of the logged changes it had already seen.
    mDelegate->LogChangeForTesting(10, 5);
    struct Case {
        std::uint64_t count;
        Range given, expected;
    };
    // With count 0 the sender had not seen the insertion, so 20 becomes 20 + 5 = 25. With count 1
    // it had, and with count 2 it claims more than the log holds, so both stay at 20. In the last
    // case adding 5 to a start of 2147483647 would overflow an int, so the range must come back
    // untouched.
    const Case cases[] = {{0, {20, 20}, {25, 25}},
                          {1, {20, 20}, {20, 20}},
                          {2, {20, 20}, {20, 20}},
                          {0, {2147483647, 0}, {2147483647, 0}}};
    for (const Case& c : cases) {
        mDelegate->SetReceivedChangeCount(c.count);
        EXPECT_EQ(mDelegate->RebaseRange(c.given), c.expected) << c.count;
    }
    // A dual dialogue asked for at 7 after the owner inserted 3 there lands at 10.
    KVSPTextCollabCommandDelegate fresh(mController);
    // A position equal to the insertion point moves behind the inserted text: 7 + 3 = 10. The
    // separate delegate starts with an empty log, so the earlier change at 10 plays no part.
    fresh.LogChangeForTesting(7, 3);
    fresh.SetReceivedChangeCount(0);
    EXPECT_EQ(fresh.RebaseRange({7, 7}), Range(10, 10));
}

TEST_F(KVSPTextCollabDecisionsTest, AGuestAppliesTheOwnersCommandOnceAndSendsNothing) {
    Share(kOwner);
    Receive(Payload({0, 0}, kOwner, 4, "TypeText", "ab"), kOwner);
    EXPECT_EQ(Text(), "abINT. HOUSE\rAnn waits.");
    // The count is taken over from the header as it stands, here 4, though this is the first
    // command received. The guest sends it with its later commands so that the owner can rebase
    // them.
    EXPECT_EQ(mDelegate->GetReceivedChangeCount(), 4u);
    // Only the local user's own selection, put back, goes to the owner.
    for (const KVCollabPacket& packet : mController->sent) EXPECT_EQ(NameOf(packet), "SelectionChanged");
    // The local user's caret stays where it was, moved by the insertion.
    EXPECT_EQ(mText->GetSelection(), Range(5, 5));
}

TEST_F(KVSPTextCollabDecisionsTest, TheOwnerAppliesAParticipantsCommandAndPassesItOnUnderItsSender) {
    Share(kLocal);
    Receive(Payload({4, 4}, kPeer, 0, "TypeText", "!"), kPeer);
    EXPECT_EQ(Text(), "INT.! HOUSE\rAnn waits.");
    // The owner may send its own selection as well, so the TypeText packets are picked out before
    // counting. Exactly one must remain, or the other copies would insert the text twice.
    std::vector<KVCollabPacket> typed;
    for (const KVCollabPacket& packet : mController->sent)
        if (NameOf(packet) == "TypeText") typed.push_back(packet);
    ASSERT_EQ(typed.size(), 1u);
    // The origin stays kPeer while the count changes from the sender's 0 to the owner's 1, so
    // receivers learn both who typed and how many changes the owner has made.
    EXPECT_EQ(Hex(typed[0].GetPayload()), Hex(Payload({4, 4}, kPeer, 1, "TypeText", "!")));
    EXPECT_EQ(typed[0].GetDestination(), KVCollabDestination::kOthers);
}

// Outside data: a payload ending early keeps the missing argument's default, a string longer
// than the payload is refused, a command from anyone but the owner (on a guest) or from a
// stranger (on the owner) changes nothing, and an unknown name grows no table.
TEST_F(KVSPTextCollabDecisionsTest,
       ReceivedPayloadsAreReadOnlyWithinThemselvesAndOnlyFromTheirRightfulSenders) {
    Share(kOwner);
    const std::size_t handlers = mDelegate->GetHandlerCount();
    const std::string before = Text();
    Receive(Payload({0, 0}, kOwner, 1, "TypeText", "", false), kOwner);
    EXPECT_EQ(Text(), before);
    std::string overlong = Payload({0, 0}, kOwner, 2, "TypeText", "abc");
    // The argument still announces three characters but two are left, so reading it must stop at
    // the payload's end and the command must be dropped whole.
    overlong.resize(overlong.size() - 1);
    Receive(overlong, kOwner);
    EXPECT_EQ(Text(), before);
    // The payload names the owner as its origin but the packet was published by kPeer. The
    // publisher decides, so the text stays as it was.
    Receive(Payload({0, 0}, kOwner, 3, "TypeText", "x"), kPeer);
    EXPECT_EQ(Text(), before);
    for (int i = 0; i < 100; ++i)
        Receive(Payload({0, 0}, kOwner, 3, "Bogus" + std::to_string(i), "x"), kOwner);
    EXPECT_EQ(mDelegate->GetHandlerCount(), handlers);
    EXPECT_EQ(Text(), before);
    // Positions outside the text are brought inside it.
    Receive(Payload({9999, 99999}, kOwner, 3, "TypeText", "END"), kOwner);
    EXPECT_EQ(Text(), before + "END");
    // Header fields cut short.
    for (std::size_t length = 0; length < 30; ++length)
        Receive(Payload({1, 2}, kOwner, 3, "TypeText", "x").substr(0, length), kOwner);
    EXPECT_EQ(Text(), before + "END");
}

TEST_F(KVSPTextCollabDecisionsTest, ASelectionReceivedIsRecordedForAKnownParticipantOnlyAndFollowsEdits) {
    Share(kLocal);
    // A selection travels as a command with a range and no argument. Its name is not in the
    // handler table listed in the next test.
    Receive(Payload({2, 4}, kPeer, 0, "SelectionChanged", "", false), kPeer);
    EXPECT_EQ(mDelegate->GetParticipantRange(kPeer), Range(2, 4));
    mText->SetSelection(KVRangeSpec(0), false);
    // Two characters inserted at 0, ahead of the peer's selection, move it from 2–4 to 4–6 without
    // a new packet from the peer.
    mText->TypeText(KVString("ab"));
    EXPECT_EQ(mDelegate->GetParticipantRange(kPeer), Range(4, 6));
    // This id is not among the controller's participants, so the range is dropped and reading it
    // back gives an unresolved one.
    mDelegate->SetParticipantRange(123456, Range(1, 1));
    EXPECT_TRUE(mDelegate->GetParticipantRange(123456).IsUnresolved());
    // A participant with no recorded selection keeps none whatever changes.
    EXPECT_TRUE(mDelegate->GetParticipantRange(kOwner).IsUnresolved());
}

TEST_F(KVSPTextCollabDecisionsTest, TheThirtyTwoCommandsAreKnownInTheirOrder) {
    const std::vector<std::string> expected = {"CharTyped",
                                               "TypeText",
                                               "ApplyElement",
                                               "ParagraphDesc",
                                               "BackgroundColor",
                                               "FontDesc",
                                               "TheFontDesc",
                                               "ForegroundColor",
                                               "InvisiblesColor",
                                               "SmartQuotes",
                                               "ShowInvisibles",
                                               "SetText",
                                               "PasteText",
                                               "ScrollTo",
                                               "ScrapMemoryPaste",
                                               "ScrapPaste",
                                               "DeleteText",
                                               "InsertDualDialogue",
                                               "ExpandDualDialogue",
                                               "Redo",
                                               "Undo",
                                               "StartUndoRecording",
                                               "StopUndoRecording",
                                               "ChooseAlt",
                                               "AddAlt",
                                               "RemoveAlt",
                                               "NextAlt",
                                               "PrevAlt",
                                               "InsertScriptNote",
                                               "NavigateToScriptNote",
                                               "InsertImage",
                                               "ResizeImage"};
    // The vectors are compared element by element, so a handler that is added, renamed or moved
    // fails here even if the count stays at 32.
    EXPECT_EQ(mDelegate->GetHandlerNames(), expected);
    EXPECT_EQ(mDelegate->GetHandlerCount(), 32u);
    EXPECT_FALSE(mDelegate->AllowsAutoSpellCheck());
}

TEST_F(KVSPTextCollabDecisionsTest, TheSessionsStepsReportTheirUsageEventsOncePerOccasion) {
    KVCollabController& controller = *mController;
    mDelegate->WillStartSession(controller, nullptr, nullptr, KVCollabControllerDelegate::kHost);
    mDelegate->WillStartSession(controller, nullptr, nullptr, KVCollabControllerDelegate::kGuestReconnecting);
    mDelegate->WillShareDocument(controller);
    mDelegate->DidLoseConnection(controller);
    mDelegate->WillReconnect(controller);
    mDelegate->DidTimeOut(controller);
    mDelegate->DidKeepWorking(controller);
    mDelegate->WillRequestControl(controller);
    mDelegate->WillSendChatMessage(controller);
    mDelegate->WillSendStatusMessage(controller);
    mDelegate->WillEndSession(controller, false, false);
    // The eleven calls must give eleven events in the same order. The sink was already in place
    // during SetUp, so an event reported while building the fixture would fail the comparison too.
    EXPECT_EQ(events, (std::vector<std::string>{"CHost", "CJoin", "CShare", "CLost", "CReconnect", "CTimeOut",
                                                "CTimeOutCont", "CControl", "CChatMsg", "CStatusMsg",
                                                "CDisconnect"}));
}

TEST_F(KVSPTextCollabDecisionsTest, AfterTheSessionTheTextPerformsEveryCommandUnasked) {
    Share(kOwner);
    EXPECT_EQ(mText->GetCommandDelegate(), mDelegate);
    mDelegate->WillEndSession(*mController, false, false);
    EXPECT_EQ(mText->GetCommandDelegate(), nullptr);
    // The control record still names kOwner as the owner, yet the typing is performed locally,
    // because the text no longer has a delegate to ask.
    mText->TypeText(KVString("x"));
    EXPECT_EQ(Text(), "INTx. HOUSE\rAnn waits.");
}

}  // namespace

namespace {

// At the end of a session a guest is asked once whether to save and close its copy; the host
// never is. "Keep Open" leaves the script open as a local document. The box shows both buttons
// (before, only "Save and Close", which Escape chose too).
TEST_F(KVSPTextCollabDecisionsTest, AGuestIsAskedAtTheEndAndKeepOpenKeepsTheScript) {
    // The values below are given as hosting, failed, prompt, while WillEndSession takes prompt
    // before failed.
    struct Case {
        bool hosting, failed, prompt;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {false, false, true, {KVSPTextCollabCommandDelegate::kEndedMessage}},
        {false, true, true, {KVSPTextCollabCommandDelegate::kHostLostMessage}},
        {false, false, false, {}},
        {true, false, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        std::vector<std::string> buttons;
        // The presenter refers to this round's local vectors, so the previous one is put back
        // before they go out of scope. Its answer is the index of a button: 1 is "Keep Open", 0 is
        // "Save and Close".
        const auto previous = KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
            asked.push_back(request.message);
            buttons = KVDialogUtils::GetButtonTitles(request);
            return 1;
        });
        Share(kOwner);
        KVCollabFactory::HostingFlag().store(c.hosting);
        mDelegate->WillEndSession(*mController, c.prompt, c.failed);
        KVDialogUtils::SetPresenter(previous);
        EXPECT_EQ(asked, c.asked);
        if (!asked.empty()) {
            EXPECT_EQ(buttons, (std::vector<std::string>{"Save and Close", "Keep Open"}));
        }
        EXPECT_FALSE(mDocument->IsClosed());
        EXPECT_EQ(mText->GetCommandDelegate(), nullptr);
    }
}

}  // namespace

namespace {

// "Save and Close" gives the script its own history delegate back; "Keep Open" keeps the shared
// one, which performs every step at once now that the text has no command delegate. Before, the
// shared one stayed after Save and Close, and a failed save threw out of the question.
TEST_F(KVSPTextCollabDecisionsTest, SaveAndCloseTakesTheSharedHistorysDelegateOff) {
    // "Keep Open" comes first and leaves the shared history delegate on the text, so the second
    // round also shows that sharing works on a text that already has one.
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer == 0 ? "Save and Close" : "Keep Open");
        const auto previous = KVDialogUtils::SetPresenter([answer](const KVAlertRequest&) { return answer; });
        Share(kOwner);
        ASSERT_NE(mText->GetUndoMgr(), nullptr);
        // Without this check the "Save and Close" round could pass on a text that never had the
        // shared delegate.
        ASSERT_NE(dynamic_cast<KVSPTextCollabUndoMgrDelegate*>(mText->GetUndoMgrDelegate()), nullptr);
        mDelegate->WillEndSession(*mController, true, false);
        KVDialogUtils::SetPresenter(previous);
        KVUndoMgrDelegate* own = mText->GetUndoMgrDelegate();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(dynamic_cast<KVSPTextCollabUndoMgrDelegate*>(own) == nullptr, answer == 0);
        // The manager asks the delegate the text holds, whichever it is.
        EXPECT_EQ(&mText->GetUndoMgr()->GetDelegate(), own);
        // The save fails here (the document has no platform side): the script stays open.
        EXPECT_FALSE(mDocument->IsClosed());
    }
}

}  // namespace
