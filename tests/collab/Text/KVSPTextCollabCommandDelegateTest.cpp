#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include <functional>
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoMgr.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "collab/Text/KVCollabFolioMouseListener.h"
#include "collab/Text/KVSPTextCollabUndoMgrDelegate.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVElementOptions.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/collab/support/CLEditStream.h"
#include "tests/collab/support/CLSessionParts.h"
#include "tests/collab/support/CLSharedScripts.h"

namespace {

using collabtest::CLParticipant;
using Range = KVGenericRange<int>;

const std::vector<std::string> kScript = {"INT. KITCHEN - DAY", "Ann pours coffee.",   "ANN",
                                          "Morning.",           "EXT. GARDEN - LATER", "Bob waves."};

class KVSPTextCollabTest : public collabtest::CLSharedScriptsFixture {
protected:
    CLParticipant& Host() { return mParticipants[0]; }
    CLParticipant& Guest(int i = 1) { return mParticipants[static_cast<std::size_t>(i)]; }

    static void Type(CLParticipant& participant, int at, const std::string& text) {
        TypeAt(*participant.text, at, text);
    }
    static void TypeAt(KVSPText& text, int at, const std::string& typed) {
        text.SetSelection(KVRangeSpec(at), false);
        text.TypeText(KVString(typed));
    }
};

TEST_F(KVSPTextCollabTest, AGuestsTypingGoesToTheOwnerAndComesBackToEveryCopy) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    const std::string before = TextOf(Guest());
    Type(Guest(), 5, "BIG ");
    // The guest's own copy changes only when the owner's copy of the command comes back.
    EXPECT_EQ(TextOf(Guest()), before);
    ASSERT_TRUE(Settle()) << DescribeDifferences();
    EXPECT_EQ(TextOf(Host()).substr(0, 22), "INT. BIG KITCHEN - DAY") << DescribeDifferences();
    EXPECT_EQ(TextOf(Guest(2)), TextOf(Host()));
    // The typing guest's caret is where its command left it.
    EXPECT_EQ(Guest().text->GetSelection(), Range(9, 9));
}

TEST_F(KVSPTextCollabTest, TheOwnersTypingIsPerformedAtOnceAndSentToEveryoneElse) {
    ASSERT_NO_FATAL_FAILURE(StartSession(1, kScript));
    Type(Host(), 0, "X");
    EXPECT_EQ(TextOf(Host()).substr(0, 3), "XIN");
    ASSERT_TRUE(Settle()) << DescribeDifferences();
    EXPECT_EQ(TextOf(Guest()), TextOf(Host()));
    EXPECT_EQ(Host().delegate->GetChangeLogSize(), 1u);
}

// The format of whatever goes in where a range is selected. With a range selected the engine
// keeps the format it last read for a caret, so each copy held the one of wherever its own caret
// last stood: a guest that had its caret in bold text and then selected plain text inserted there
// in bold on its copy and in plain on the others (the copies differed in the run formats).
// Text inserted at the start of a selected range, a key typed over it and a replacement of it,
// sent by a guest and by the host, give every copy the same runs.
struct CrossedFormatCase {
    const char* name;
    int sender;  // 0 the host, else the guest
    enum class Edit { kInsertAtStart, kKeyOverRange, kReplaceRange } edit;
};

class KVSPTextCollabFormatTest : public KVSPTextCollabTest,
                                 public ::testing::WithParamInterface<CrossedFormatCase> {};

TEST_P(KVSPTextCollabFormatTest, WhatGoesInWhereARangeIsSelectedTakesOneFormatOnEveryCopy) {
    const CrossedFormatCase& test = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    // "Ann pours" bold, on every copy.
    KVFontDesc bold;
    bold.SetStyle(KVFontSpec::kBold);
    Host().text->SetFontDesc(bold, KVRangeSpec(19, 28), KVFolioText::UndoRecording::kRecord);
    ASSERT_TRUE(Settle()) << DescribeDifferences();
    // Every copy but the sender last had its caret in plain text; the sender's stood in the bold
    // run before it selected "coffee".
    for (CLParticipant& participant : mParticipants) participant.text->SetSelection(KVRangeSpec(40), false);
    KVSPText& sender = *mParticipants[static_cast<std::size_t>(test.sender)].text;
    sender.SetSelection(KVRangeSpec(24), false);
    sender.SetSelection(KVRangeSpec(29, 35), false);
    switch (test.edit) {
        case CrossedFormatCase::Edit::kInsertAtStart:
            sender.SetText(KVString("NEW "), KVRangeSpec(29, 29));
            break;
        case CrossedFormatCase::Edit::kKeyOverRange: {
            KVKeyEvent event{KVKey("q")};
            sender.CharTyped(event);
            break;
        }
        case CrossedFormatCase::Edit::kReplaceRange:
            sender.SetText(KVString("tea"), KVRangeSpec(29, 35));
            break;
    }
    ASSERT_TRUE(Settle()) << DescribeDifferences();
    EXPECT_NE(TextOf(Host()), kScript[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KVSPTextCollabFormatTest,
    ::testing::Values(CrossedFormatCase{"GuestInsertsAtStart", 1, CrossedFormatCase::Edit::kInsertAtStart},
                      CrossedFormatCase{"HostInsertsAtStart", 0, CrossedFormatCase::Edit::kInsertAtStart},
                      CrossedFormatCase{"GuestTypesOverRange", 1, CrossedFormatCase::Edit::kKeyOverRange},
                      CrossedFormatCase{"HostTypesOverRange", 0, CrossedFormatCase::Edit::kKeyOverRange},
                      CrossedFormatCase{"GuestReplacesRange", 1, CrossedFormatCase::Edit::kReplaceRange},
                      CrossedFormatCase{"HostReplacesRange", 0, CrossedFormatCase::Edit::kReplaceRange}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- The convergence net -----------------------------------------------------------------------

namespace {

using collabtest::EditStream;

class KVSPTextCollabNetTest : public KVSPTextCollabTest, public ::testing::WithParamInterface<unsigned> {};

// Seeded streams of edits from a host and two guests at once, then quiet: every copy's native file
// equals the host's. A failing seed is the reproducer: run it alone with --gtest_filter.
TEST_P(KVSPTextCollabNetTest, EveryCopyEndsEqualToTheHosts) {
    // The net draws every kind of edit: selection moves, typing, keys (Return and Tab among
    // them), deletions, replacements, element and font changes. KORVEL_COLLAB_NET_KINDS (digits of
    // EditStream's cases) narrows a reproducer down.
    std::string kinds = "0123456789";
    if (const char* given = std::getenv("KORVEL_COLLAB_NET_KINDS")) kinds = given;
    const unsigned seed = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    EditStream edits(seed, kinds);
    // KORVEL_COLLAB_NET_SLOW_MS=<ms> waits up to that long, drawn apart from the edits, after each.
    const char* slow = std::getenv("KORVEL_COLLAB_NET_SLOW_MS");
    const int slowMs = slow ? std::atoi(slow) : 0;
    std::mt19937 delays(seed * 7919u);
    std::vector<std::string> done;
    const int operations = collabtest::NetOperations();
    for (int step = 0; step < operations; ++step) {
        CLParticipant& participant = mParticipants[static_cast<std::size_t>(edits.Pick(0, 2))];
        done.push_back(std::to_string(step) + " " + participant.controller->GetLocalName() + ": " +
                       edits.Next(participant));
        if (std::getenv("KORVEL_COLLAB_NET_STEPWISE")) {
            mQueue.PumpFor(0.02);
            if (!SettleWhileApplying(5)) {
                Diagnose();
                for (const std::string& line : done) std::cerr << line << "\n";
                FAIL() << "seed " << seed << " step " << step << "\n" << DescribeDifferences();
            }
            continue;
        }
        // Sometimes the copies hear of each other at once, sometimes only later.
        if (edits.Pick(0, 3) == 0) mQueue.PumpFor(edits.Pick(0, 4) / 1000.0);
        // A slow machine: packets pile up while an edit is made (the stream of edits unchanged).
        if (slowMs > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(delays() % (slowMs * 1000 + 1)));
        if (edits.Pick(0, 2) == 0 && !std::getenv("KORVEL_COLLAB_NET_NOIDLE")) Idle();
    }
    const bool settled = SettleWhileApplying(5);
    if (!settled) {
        Diagnose();
        for (const std::string& line : done) std::cerr << line << "\n";
        for (CLParticipant& participant : mParticipants)
            std::cerr << "id " << participant.Id() << " owner "
                      << participant.controller->GetControlRecord(0)->owner << " state "
                      << participant.controller->GetState() << " connected "
                      << participant.controller->IsConnected() << " count "
                      << participant.delegate->GetReceivedChangeCount() << " attached "
                      << (participant.text->GetCommandDelegate() == participant.delegate) << " ["
                      << TextOf(participant) << "]\n";
    }
    ASSERT_TRUE(settled) << "seed " << seed << "\n" << DescribeDifferences();
}

INSTANTIATE_TEST_SUITE_P(Seeds, KVSPTextCollabNetTest, ::testing::Range(1u, collabtest::NetSeeds() + 1));

}  // namespace

namespace {

// A guest that goes away mid-edit (its connection dropped without a word) leaves the others
// working on equal copies; what it had sent and the owner had applied stays.
TEST_F(KVSPTextCollabTest, AGuestKilledMidEditLeavesTheOthersEqual) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    Type(Guest(2), 0, "gone ");
    Type(Guest(1), 0, "kept ");
    Guest(2).controller->GetClient()->Disconnect();
    Type(Host(), 0, "after ");
    Type(Guest(1), 0, "also ");
    mParticipants.pop_back();
    ASSERT_TRUE(Settle(10)) << DescribeDifferences();
    const std::string text = TextOf(Host());
    for (const char* word : {"after ", "also ", "kept "})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

// A guest let in after the host has edited gets the script with those edits in it, and its own
// edits land where its copy shows them. Before, the owner moved a late guest's commands over every
// change made since the session began (the guest's count of changes seen starts at none), so its
// typing went in further on and its deletion removed text the guest never selected.
TEST_F(KVSPTextCollabTest, AGuestLetInAfterTheHostHasEditedEditsWhereItsCopyShowsIt) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&, KVSPText&)> edit;  // answers the text expected
    };
    const Case cases[] = {
        {"types",
         [](const std::string& seen, KVSPText& text) {
             TypeAt(text, 30, "LATE ");
             return seen.substr(0, 30) + "LATE " + seen.substr(30);
         }},
        {"deletes",
         [](const std::string& seen, KVSPText& text) {
             text.DeleteText(KVRangeSpec(30, 36));
             return seen.substr(0, 30) + seen.substr(36);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartSession(1, kScript));
        Type(Host(), 0, "THE HOST TYPED FIRST ");
        Type(Guest(1), 25, "and the guest ");
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        ASSERT_NO_FATAL_FAILURE(JoinGuest());
        const std::string seen = TextOf(Guest(2));
        const std::string expected = c.edit(seen, *Guest(2).text);
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        EXPECT_EQ(TextOf(Host()), expected);
        EndSession();
    }
}

// The script a guest is sent holds what the owner's idle work keeps of its text as it now stands.
// Before, a character renamed since the owner's cast lists last followed the text went out under
// both names (its scene's arc beats and the highlighting list kept the old one); the guest read
// them as stored, and its copy kept the old name after the owner's own lists had dropped it.
TEST_F(KVSPTextCollabTest, AScriptSentBeforeTheOwnersIdleWorkFollowedItsTextReadsAsTheOwnersCopy) {
    ASSERT_NO_FATAL_FAILURE(StartSession(1, kScript));
    // "Bob waves." made a cue, its name kept by the idle work, then renamed.
    const int cue = static_cast<int>(TextOf(Host()).find("Bob waves."));
    Host().text->SetSelection(KVRangeSpec(cue), false);
    if (const KVElement* found = Host().text->GetElements().FindByType(KVElementTypes::kCharacter))
        Host().text->ApplyElement(*found, KVSelectionRangeSpec(), KVElementFixups::kApply,
                                  KVElementRestyle::kYes, KVElementSceneNumbers::kClear);
    Idle();
    Type(Host(), cue + 3, "BY");
    ASSERT_NO_FATAL_FAILURE(JoinGuest());
    ASSERT_TRUE(Settle(5)) << DescribeDifferences();
    EXPECT_EQ(NativeFileOf(*Guest(2).document).find("\"BOB WAVES.\""), std::string::npos)
        << "the old name kept";
}

// The relay restarted on its port while the host and two guests type: each notices the loss at
// the next liveness check, is asked whether to reconnect and says Yes; the host hosts its old room
// again, each guest asks to rejoin, is let in and sent the host's script again; the typing goes
// on, and every copy ends equal to the host's with everything the host had performed in it.
// Before, a guest let back in read the host's script after its own copy's text (every copy then
// held the script twice), and the host stayed half-started when its script had no window.
TEST_F(KVSPTextCollabTest, AfterTheRelayRestartsMidEditEveryCopyEndsEqualToTheHosts) {
    KVCollabTimings timings = KVCollabTimings::Get();
    timings.livenessInterval = std::chrono::milliseconds(300);
    timings.livenessAnswerWait = std::chrono::milliseconds(1000);
    timings.broadcastStaleAfter = std::chrono::milliseconds(60'000);
    KVCollabTimings::Set(timings);
    std::vector<std::string> asked;
    const auto previous = KVDialogUtils::SetPresenter([&asked](const KVAlertRequest& request) {
        asked.push_back(request.message);
        const bool yes = request.message == KVCollabController::kReconnectMessage ||
                         request.message.ends_with(" would like to rejoin your room.") ||
                         (request.informativeText.starts_with("Allow ") &&
                          request.informativeText.ends_with(" into the session?"));
        return yes ? 0 : 1;
    });
    struct Restore {
        KVDialogUtils::Presenter presenter;
        ~Restore() { KVDialogUtils::SetPresenter(presenter); }
    } restore{previous};
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    const std::string room = Host().controller->GetRoom();
    Type(Host(), 0, "before ");
    Type(Guest(1), 0, "one ");
    ASSERT_TRUE(Settle(10)) << DescribeDifferences();
    const auto restarted = std::chrono::steady_clock::now();
    mRelay->Restart();
    // Typing goes on while the relay is away: the host's own keys are performed at once.
    Type(Host(), 0, "during ");
    Type(Guest(2), 0, "lost? ");
    const auto everyoneBack = [&] {
        for (CLParticipant& participant : mParticipants) {
            const KVCollabController& controller = *participant.controller;
            if (!controller.IsInSession() || !controller.IsConnected() || !controller.IsDocumentLoaded())
                return false;
            if (participant.delegate->GetAttachedText() != participant.text) return false;
        }
        return Host().controller->GetParticipants().size() == mParticipants.size();
    };
    // Every participant is asked first: only then is the relay's restart noticed by all.
    const auto everyoneAsked = [&] {
        return std::count(asked.begin(), asked.end(), KVCollabController::kReconnectMessage) ==
               static_cast<std::ptrdiff_t>(mParticipants.size());
    };
    ASSERT_TRUE(mQueue.PumpUntil(everyoneAsked, 30)) << ::testing::PrintToString(asked);
    const double noticed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - restarted).count();
    const auto states = [&] {
        std::string said;
        for (CLParticipant& participant : mParticipants) {
            KVCollabController& controller = *participant.controller;
            said += controller.GetLocalName() + ": in session " + std::to_string(controller.IsInSession()) +
                    ", connected " + std::to_string(controller.IsConnected()) + ", script " +
                    std::to_string(controller.IsDocumentLoaded()) + ", attached " +
                    std::to_string(participant.delegate->GetAttachedText() == participant.text) + ", knows " +
                    std::to_string(controller.GetParticipants().size()) + ", shared " +
                    std::to_string(controller.GetSharedDocument() == participant.document.get()) +
                    ", state " + std::to_string(controller.GetState()) + ", text delegate " +
                    std::to_string(participant.text->GetCommandDelegate() == participant.delegate) + "\n";
        }
        return said;
    };
    // The host's script has no window here, so its sharing stops short of marking it loaded
    // (as the fixture marks it at the start).
    ASSERT_TRUE(mQueue.PumpUntil(
        [&] {
            return Host().controller->GetState() == KVCollabController::kInSession &&
                   Host().controller->GetParticipants().size() == mParticipants.size();
        },
        60))
        << ::testing::PrintToString(asked) << "\n"
        << states();
    Host().controller->SetDocumentLoaded(true);
    ASSERT_TRUE(mQueue.PumpUntil(everyoneBack, 60)) << ::testing::PrintToString(asked) << "\n" << states();
    const double back = std::chrono::duration<double>(std::chrono::steady_clock::now() - restarted).count();
    EXPECT_EQ(Host().controller->GetRoom(), room);
    ASSERT_TRUE(Settle(20)) << DescribeDifferences();
    Type(Guest(2), 0, "after ");
    Type(Host(), 0, "again ");
    ASSERT_TRUE(Settle(20)) << DescribeDifferences();
    const std::string text = TextOf(Host());
    for (const char* word : {"before ", "one ", "during ", "after ", "again "})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
    std::printf(
        "[ figures ] relay restarted mid-edit: loss noticed by all after %.2f s, all equal again after %.2f "
        "s\n",
        noticed, back);
}

// Each command a writer's edit posts, issued on a guest: the owner performs it once and every
// copy ends equal to the owner's.
TEST_F(KVSPTextCollabTest, EachCommandPostedOnAGuestLandsOnEveryCopy) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    struct Case {
        const char* name;
        std::function<void(KVSPText&)> edit;
    };
    const auto key = [](const char* name) {
        return [name](KVSPText& text) {
            KVKeyEvent event{KVKey(name)};
            text.CharTyped(event);
        };
    };
    const auto element = [](KVElementTypeID type) {
        return [type](KVSPText& text) {
            if (const KVElement* found = text.GetElements().FindByType(type))
                text.ApplyElement(*found, KVSelectionRangeSpec(), KVElementFixups::kApply,
                                  KVElementRestyle::kYes, KVElementSceneNumbers::kClear);
        };
    };
    const Case cases[] = {
        {"CharTyped letter", key("q")},
        {"CharTyped Enter", key("Enter")},
        {"CharTyped Tab", key("Tab")},
        {"TypeText", [](KVSPText& text) { text.TypeText(KVString("typed")); }},
        {"DeleteText", [](KVSPText& text) { text.DeleteText(KVRangeSpec(2, 30)); }},
        {"SetText", [](KVSPText& text) { text.SetText(KVString("one\rtwo"), KVRangeSpec(5, 9)); }},
        {"ApplyElement", element(KVElementTypeID(7))},
        {"FontDesc",
         [](KVSPText& text) {
             KVFontDesc font;
             font.SetStyle(KVFontSpec::kBold);
             text.SetFontDesc(font, KVRangeSpec(0, 12), KVFolioText::UndoRecording::kRecord);
         }},
        {"ParagraphDesc",
         [](KVSPText& text) {
             KVParagraphDesc desc;
             desc.SetSpaceBefore(24);
             text.SetParagraphDesc(desc, KVRangeSpec(0, 4));
         }},
        {"ShowInvisibles", [](KVSPText& text) { text.SetShowInvisibles(true); }},
        {"SmartQuotes", [](KVSPText& text) { text.SetSmartQuotes(!text.GetSmartQuotes()); }},
        {"InvisiblesColor", [](KVSPText& text) { text.SetInvisiblesColor(KVColor(0xFFFF, 0, 0)); }},
        {"AddAlt",
         [](KVSPText& text) {
             KVAltCommands::AddAlt(text, text.GetParagraphRange(text.GetSelection().start).start);
         }},
        {"InsertDualDialogue",
         [](KVSPText& text) { text.InsertDualDialogue(KVRangeSpec(text.GetSelection().start)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Guest().text->SetSelection(KVRangeSpec(20), false);
        c.edit(*Guest().text);
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
    }
}

TEST_F(KVSPTextCollabTest, CommandsOfEverySizeAndAccentedTextReachEveryCopy) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    for (const std::string& typed : {std::string("\xC3\xA9t\xC3\xA9 "), std::string(100, 'a'),
                                     std::string(200, 'b'), std::string(300, 'c'), std::string(70000, 'd')}) {
        Type(Guest(2), 0, typed);
        ASSERT_TRUE(Settle(5)) << typed.size() << "\n" << DescribeDifferences();
    }
}

}  // namespace

namespace {

// The scene list each copy keeps follows the text's notices: a command applied from another
// participant must be heard of as the owner's own edits are, or the copy's scenes (and the cast
// lists written from them) stay where they were. Before, text typed by a remote command before a
// heading left every receiving copy's scenes at their old offsets.
TEST_F(KVSPTextCollabTest, EditsFromAnyParticipantMoveEveryCopysScenes) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    struct Case {
        const char* who;
        int participant;
        std::function<void(KVSPText&)> edit;
    };
    const auto heading = [](KVSPText& text) {
        text.SetSelection(KVRangeSpec(20), false);
        if (const KVElement* found = text.GetElements().FindByType(KVElementTypes::kSceneHeading))
            text.ApplyElement(*found, KVSelectionRangeSpec(), KVElementFixups::kApply, KVElementRestyle::kYes,
                              KVElementSceneNumbers::kClear);
    };
    const Case cases[] = {
        {"a guest types", 1, [](KVSPText& text) { TypeAt(text, 0, "FADE IN: "); }},
        {"the host types", 0, [](KVSPText& text) { TypeAt(text, 0, "COLD OPEN "); }},
        {"a guest deletes", 2, [](KVSPText& text) { text.DeleteText(KVRangeSpec(0, 5)); }},
        {"a guest makes a heading", 1, heading},
        {"a guest changes a font", 2,
         [](KVSPText& text) {
             KVFontDesc bold;
             bold.SetStyle(KVFontSpec::kBold);
             text.SetFontDesc(bold, KVRangeSpec(0, 30), KVFolioText::UndoRecording::kRecord);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        c.edit(*mParticipants[static_cast<std::size_t>(c.participant)].text);
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        for (CLParticipant& participant : mParticipants) {
            KVScript& script = *participant.text->GetScript();
            std::vector<int> kept, fresh;
            for (int i = 0; i < script.GetSceneCount(); ++i) kept.push_back(script.GetScene(i).GetOffset());
            for (const KVScene& scene : script.CollectAllScenes()) fresh.push_back(scene.GetOffset());
            EXPECT_EQ(kept, fresh) << participant.controller->GetLocalName();
        }
    }
}

}  // namespace

namespace {

// Undo and redo are shared steps: whoever asks, the owner undoes or redoes its newest step and
// every copy does the same. Before, a participant's undo reverted its own copy alone.
TEST_F(KVSPTextCollabTest, UndoAndRedoFromAnyParticipantRevertEveryCopyAlike) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    const std::string original = TextOf(Host());
    Type(Guest(1), 5, "BIG ");
    ASSERT_TRUE(Settle(5)) << DescribeDifferences();
    const std::string typed = TextOf(Host());
    ASSERT_NE(typed, original);
    for (CLParticipant& participant : mParticipants)
        EXPECT_TRUE(dynamic_cast<KVSPTextCollabUndoMgrDelegate*>(participant.text->GetUndoMgrDelegate()))
            << participant.controller->GetLocalName();
    struct Case {
        const char* what;
        int participant;
        bool undo;
        const std::string& expected;
    };
    const Case cases[] = {
        {"a guest undoes", 2, true, original},
        {"the host redoes", 0, false, typed},
        {"the host undoes", 0, true, original},
        {"the typing guest redoes", 1, false, typed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KVUndoMgr& undo = *mParticipants[static_cast<std::size_t>(c.participant)].document->GetUndoMgr();
        if (c.undo)
            undo.Undo();
        else
            undo.Redo();
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        for (const CLParticipant& participant : mParticipants)
            EXPECT_EQ(TextOf(participant), c.expected) << participant.controller->GetLocalName();
    }
}

// A press in the shared script holds the packet queue: the others' commands wait until the
// button is released, then every copy is equal.
TEST_F(KVSPTextCollabTest, AHeldMouseButtonHoldsReceivedCommandsUntilItIsReleased) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    const std::string before = TextOf(Guest(1));
    KVCollabFolioMouseListener listener(*Guest(1).text, Guest(1).controller);
    KVMouseEvent press;
    listener.MouseDown(press);
    EXPECT_TRUE(listener.IsHoldingQueue());
    Type(Host(), 0, "HELD ");
    mQueue.PumpUntil([&] { return TextOf(Guest(2)) == TextOf(Host()); }, 5);
    mQueue.PumpFor(0.2);
    EXPECT_EQ(TextOf(Guest(2)), TextOf(Host()));
    EXPECT_EQ(TextOf(Guest(1)), before);
    listener.MouseUp(press);
    EXPECT_FALSE(listener.IsHoldingQueue());
    ASSERT_TRUE(Settle(5)) << DescribeDifferences();
    EXPECT_EQ(TextOf(Guest(1)).substr(0, 5), "HELD ");
}

}  // namespace

namespace {

// The network threads read the session's client and packet queue while the main thread ends the
// session and replaces them. Under ThreadSanitizer this reported a data race on both before they
// were kept under a lock; in any build the reads must never touch a client or queue being replaced.
TEST_F(KVSPTextCollabTest, TheClientAndQueueAreReadOnAnotherThreadWhileTheSessionEnds) {
    ASSERT_NO_FATAL_FAILURE(StartSession(1, kScript));
    const std::shared_ptr<KVCollabController> controller = Guest().controller;
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread network([&] {
        while (!stop) {
            KVCollabPacket packet("chat", std::string(), KVCollabDestination::kOthers);
            controller->ReceivePacket(packet);
            static_cast<void>(controller->IsConnected());
            static_cast<void>(controller->GetLocalId());
            ++reads;
        }
    });
    while (reads < 100) std::this_thread::yield();
    controller->EndSession(false, false);
    mQueue.PumpFor(0.1);
    stop = true;
    network.join();
    EXPECT_FALSE(controller->IsInSession());
}

}  // namespace

namespace {

// The names of the commands a participant is handed.
class NameRecordingDelegate : public KVSPTextCollabCommandDelegate {
public:
    using KVSPTextCollabCommandDelegate::KVSPTextCollabCommandDelegate;
    void HandlePacket(const KVCollabPacket& packet) override {
        const std::string& payload = packet.GetPayload();
        if (packet.GetType() == kCommandPacket && payload.size() >= 32)
            names.push_back(payload.substr(32, static_cast<std::uint8_t>(payload[31])));
        KVSPTextCollabCommandDelegate::HandlePacket(packet);
    }
    std::vector<std::string> names;
};

class KVSPTextCollabPacketsTest : public KVSPTextCollabTest {
protected:
    std::unique_ptr<KVSPTextCollabCommandDelegate> MakeDelegate(
        const std::shared_ptr<KVCollabController>& controller) override {
        return std::make_unique<NameRecordingDelegate>(controller);
    }
    static std::vector<std::string>& Names(CLParticipant& participant) {
        return static_cast<NameRecordingDelegate*>(participant.delegate)->names;
    }
};

// A guest's key reaches the others as the key alone, and every copy reads the typing guest's caret
// from it. Before, the owner sent three packets for it (the guest's caret, as the selection the
// owner made to type the key there; the key; the owner's own caret put back) and the other guest
// sent its caret back too. A caret put back where every copy has it moved is not sent; the one
// that kept its place before the key typed right at it is.
TEST_F(KVSPTextCollabPacketsTest, AGuestsKeyReachesTheOthersAsTheKeyAlone) {
    struct Case {
        int hostCaret;
        std::vector<std::string> sent;  // what the guests are handed
        int hostCaretSeen;              // the host's caret as the other guest records it
    };
    const Case cases[] = {{30, {"CharTyped"}, 31}, {5, {"CharTyped", "SelectionChanged"}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostCaret);
        ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
        Guest(1).text->SetSelection(KVRangeSpec(5), false);
        Host().text->SetSelection(KVRangeSpec(c.hostCaret), false);
        ASSERT_TRUE(Settle()) << DescribeDifferences();
        for (CLParticipant& participant : mParticipants) Names(participant).clear();
        KVKeyEvent event{KVKey("q")};
        Guest(1).text->CharTyped(event);
        ASSERT_TRUE(Settle()) << DescribeDifferences();
        EXPECT_EQ(Names(Host()), std::vector<std::string>{"CharTyped"});
        EXPECT_EQ(Names(Guest(2)), c.sent);
        EXPECT_EQ(Names(Guest(1)), c.sent);
        for (CLParticipant* other : {&Host(), &Guest(2)})
            EXPECT_EQ(other->delegate->GetParticipantRange(Guest(1).Id()), Range(6, 6));
        EXPECT_EQ(Guest(2).delegate->GetParticipantRange(Host().Id()),
                  Range(c.hostCaretSeen, c.hostCaretSeen));
        EXPECT_EQ(Guest(1).delegate->GetParticipantRange(Host().Id()),
                  Range(c.hostCaretSeen, c.hostCaretSeen));
        EXPECT_EQ(Host().text->GetSelection(), Range(c.hostCaretSeen, c.hostCaretSeen));
        EndSession();
    }
}

}  // namespace
