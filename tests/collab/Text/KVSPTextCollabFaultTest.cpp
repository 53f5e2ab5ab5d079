// Seeded fault runs: a host and two guests edit at once through the relay while, by seed, a guest
// or the host goes away without a word, a participant of the room that nobody admitted replays
// every packet it heard and forges commands, every link is slowed a little, one guest's link is
// slowed a lot (150 ms each way at 2 Mbit/s), or the relay is restarted mid-edit; then they go
// quiet. Each run prints and checks what was typed, applied by the owner and shown on every copy,
// the characters lost, the commands applied twice and the copies that differ after settling.
#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <regex>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVDialogUtils.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabClient.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabPacket.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/collab/support/CLEditStream.h"
#include "tests/collab/support/CLSessionParts.h"
#include "tests/collab/support/CLSharedScripts.h"

namespace {

using collabtest::CLParticipant;
using collabtest::EditStream;
using Range = KVGenericRange<int>;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kScript = {"INT. KITCHEN - DAY", "Ann pours coffee.",   "ANN",
                                          "Morning.",           "EXT. GARDEN - LATER", "Bob waves."};

// The tagged word a command carries ("" when none): the command's text is written in one or two
// bytes a character, so the zero bytes are read past.
std::string TaggedWordIn(const std::string& payload) {
    static const std::regex tag("w[0-9]+q ");
    std::string narrow;
    narrow.reserve(payload.size());
    for (char c : payload)
        if (c != '\0') narrow += c;
    std::smatch found;
    return std::regex_search(narrow, found, tag) ? found.str() : std::string();
}

// The screenplay delegate, watched: the tagged words of the commands it applied, how many times
// each, and the scripts it read.
class WatchedDelegate : public KVSPTextCollabCommandDelegate {
public:
    using KVSPTextCollabCommandDelegate::KVSPTextCollabCommandDelegate;

    void HandlePacket(const KVCollabPacket& packet) override {
        const std::uint64_t before = GetAppliedCommandCount();
        KVSPTextCollabCommandDelegate::HandlePacket(packet);
        if (GetAppliedCommandCount() == before) return;
        if (const std::string word = TaggedWordIn(packet.GetPayload()); !word.empty()) ++words[word];
    }
    void WillSendPacket(KVCollabController&, KVCollabPacket& packet) override {
        if (packet.GetType() == kCommandPacket && onCommandSent) onCommandSent();
    }
    bool OpenReceivedDocument(KVCollabController& controller, std::uint32_t key,
                              KVXMLDocument& reader) override {
        const bool opened = KVSPTextCollabCommandDelegate::OpenReceivedDocument(controller, key, reader);
        if (opened) ++scriptsRead;
        return opened;
    }

    std::map<std::string, int> words;
    int scriptsRead = 0;
    std::function<void()> onCommandSent;
};

WatchedDelegate& Watched(const CLParticipant& participant) {
    return *static_cast<WatchedDelegate*>(participant.delegate);
}

enum Fault { kGuestKilled, kHostile, kSlowLinks, kHostKilled, kRelayRestarted, kSlowGuest, kFaultCount };
const char* const kFaultNames[] = {"a guest killed",  "a hostile participant", "slow links",
                                   "the host killed", "the relay restarted",   "one guest slowed to 150 ms"};

class KVSPTextCollabFaultTest : public collabtest::CLSharedScriptsFixture,
                                public ::testing::WithParamInterface<unsigned> {
protected:
    std::unique_ptr<KVSPTextCollabCommandDelegate> MakeDelegate(
        const std::shared_ptr<KVCollabController>& controller) override {
        return std::make_unique<WatchedDelegate>(controller);
    }
    void TearDown() override {
        for (CLParticipant& participant : mGone)
            if (participant.controller->IsInSession()) participant.controller->EndSession(false, false);
        mQueue.PumpFor(0.1);
        mGone.clear();
        CLSharedScriptsFixture::TearDown();
        KVDialogUtils::SetPresenter(mPreviousPresenter);
    }
    // Alerts are answered as a writer in the run would: let guests in, reconnect (or not), let
    // guests back in, and keep a script open at the end of a session.
    void AnswerAlerts(bool reconnect) {
        mPreviousPresenter = KVDialogUtils::SetPresenter([this, reconnect](const KVAlertRequest& request) {
            mAsked.push_back(request.message);
            const std::string& asked = request.informativeText;
            if (asked.starts_with("Allow ") && asked.ends_with(" into the session?")) return 0;
            if (request.message.ends_with(" would like to rejoin your room.")) return 0;
            if (request.message == KVCollabController::kReconnectMessage) return reconnect ? 0 : 1;
            return 1;
        });
    }
    int Asked(const std::string& message) const {
        return static_cast<int>(std::count(mAsked.begin(), mAsked.end(), message));
    }

    std::vector<CLParticipant> mGone;
    std::vector<std::string> mAsked;
    KVDialogUtils::Presenter mPreviousPresenter;
};

TEST_P(KVSPTextCollabFaultTest, EveryRemainingCopyEndsEqualWithNothingShownLostOrDoubled) {
    const unsigned seed = GetParam();
    const Fault fault = static_cast<Fault>(seed % kFaultCount);
    SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + ": " + kFaultNames[fault]);
    // Half the seeds of each fault draw no edit that removes text (no ranges selected, no
    // deletions or replacements): there every word shown anywhere must be in the final copies
    // once. The others draw every edit; there each word is followed command by command.
    const bool removes = (seed / kFaultCount) % 2 == 0;
    std::vector<std::string> options;
    if (fault == kSlowLinks) options = {"--slow-link-ms", std::to_string(5 + seed % 10)};
    // The relay's third session is the second guest's.
    if (fault == kSlowGuest)
        options = {"--slow-link-ms", "150", "--rate-kbit", "2000", "--slow-sessions", "3"};
    if (fault == kHostKilled || fault == kRelayRestarted) {
        // The liveness periods scaled down: a loss is noticed within a second or two. A host gone
        // quiet counts as gone after 3 s; with the relay restarted, the broadcasts stay fresh so
        // that each participant takes the loss for its own connection's.
        KVCollabTimings timings = KVCollabTimings::Get();
        timings.livenessInterval = std::chrono::milliseconds(300);
        timings.livenessAnswerWait = std::chrono::milliseconds(1000);
        timings.broadcastStaleAfter = std::chrono::milliseconds(fault == kHostKilled ? 3'000 : 60'000);
        timings.welcomeWait = std::chrono::milliseconds(3'000);
        KVCollabTimings::Set(timings);
    }
    // With the host killed, some seeds' guests say Yes to the reconnect question: they ask the
    // host's room to let them back in, nobody answers, and the room-key message ends it.
    const bool rejoinTheGone = fault == kHostKilled && (seed / (2 * kFaultCount)) % 2 == 1;
    AnswerAlerts(fault == kRelayRestarted || rejoinTheGone);
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript, options));
    const std::string room = mParticipants.front().controller->GetRoom();
    if (fault == kSlowGuest) {
        // The second guest's link alone is slowed.
        std::vector<std::uint64_t> slowed;
        for (const QJsonObject& line : mRelay->Log())
            if (line.value("dir").toString() == "joined" && line.value("slowed").toBool())
                slowed.push_back(static_cast<std::uint64_t>(line.value("session").toInteger()));
        ASSERT_EQ(slowed, std::vector<std::uint64_t>{mParticipants[2].Id()});
    }
    // The host's text after each command it sent, by the count of commands sent.
    std::vector<std::string> hostSent = {TextOf(mParticipants.front())};
    Watched(mParticipants.front()).onCommandSent = [this, &hostSent] {
        hostSent.push_back(TextOf(mParticipants.front()));
    };
    std::unique_ptr<collabtest::CLHostileParticipant> hostile;
    if (fault == kHostile) {
        hostile = std::make_unique<collabtest::CLHostileParticipant>(mRelay->Port(), room);
        ASSERT_TRUE(hostile->Ready());
    }
    EditStream edits(seed, removes ? "0123456789" : "234789");
    edits.SetTagged(true);
    const int operations = std::max(40, collabtest::NetOperations() / 3);
    const int faultAt = edits.Pick(operations / 4, operations / 2);
    std::vector<std::string> done;
    std::map<std::string, int> typed;  // each tagged word typed, and by whom
    int hostKilledAt = -1;
    Clock::time_point restarted;
    for (int step = 0; step < operations; ++step) {
        CLParticipant& participant =
            mParticipants[static_cast<std::size_t>(edits.Pick(0, int(mParticipants.size()) - 1))];
        done.push_back(std::to_string(step) + " " + participant.controller->GetLocalName() + ": " +
                       edits.Next(participant));
        if (const std::string& word = edits.LastTyped(); !word.empty()) {
            ++typed[word];
            // The owner performs its own edits at once.
            if (&participant == &mParticipants.front() && participant.controller->IsDocumentOwner(0) &&
                TextOf(participant).find(word) != std::string::npos)
                ++Watched(participant).words[word];
        }
        if (step == faultAt && fault == kGuestKilled) {
            // Gone mid-edit: no goodbye, and what it sent may or may not have reached the host.
            const std::size_t gone = static_cast<std::size_t>(edits.Pick(1, 2));
            ASSERT_TRUE(mRelay->Drop(mParticipants[gone].Id()));
            mParticipants[gone].controller->EndSession(false, true);
            mGone.push_back(mParticipants[gone]);
            mParticipants.erase(mParticipants.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        if (step == faultAt && fault == kHostKilled) {
            ASSERT_TRUE(mRelay->Drop(mParticipants.front().Id()));
            Watched(mParticipants.front()).onCommandSent = nullptr;
            // A killed program does nothing more: its session here ends at once, sending nothing.
            mParticipants.front().controller->EndSession(false, true);
            mGone.push_back(mParticipants.front());
            mParticipants.erase(mParticipants.begin());
            hostKilledAt = step;
        }
        if (step == faultAt && fault == kRelayRestarted) {
            restarted = Clock::now();
            mRelay->Restart();
        }
        if (hostile && step % 10 == 0) {
            const std::uint64_t host = mParticipants.front().Id();
            for (const std::vector<char>& frame : hostile->Recorded()) {
                hostile->SendFrame(frame);
                hostile->SendFrame(frame, {host});
            }
            // A command of the hostile's own making, to the host and to everyone.
            KVMemObject block(0, 64);
            KVOStream stream(block);
            stream.WritePair(Range(0, 0));
            for (int i = 0; i < 16; ++i) stream << char(0);
            stream << std::int32_t(0) << std::string("TypeText") << std::string("FORGED");
            const std::string payload(reinterpret_cast<const char*>(block.GetData()),
                                      static_cast<std::size_t>(block.GetLength()));
            hostile->Send(KVCollabPacket("command", payload, KVCollabDestination::kOthers));
            hostile->Send(KVCollabPacket("command", payload, KVCollabDestination::kRecipients), {host});
        }
        if (edits.Pick(0, 3) == 0) mQueue.PumpFor(edits.Pick(0, 4) / 1000.0);
        if (edits.Pick(0, 2) == 0) Idle();
    }
    const Clock::time_point quiet = Clock::now();
    double noticed = 0, back = 0;
    if (fault == kRelayRestarted) {
        // Everyone is asked whether to reconnect and says Yes; the host hosts its room again and
        // lets each guest back in, who is sent the script again.
        ASSERT_TRUE(mQueue.PumpUntil(
            [&] { return Asked(KVCollabController::kReconnectMessage) >= int(mParticipants.size()); }, 30))
            << ::testing::PrintToString(mAsked);
        noticed = std::chrono::duration<double>(Clock::now() - restarted).count();
        CLParticipant& host = mParticipants.front();
        ASSERT_TRUE(mQueue.PumpUntil(
            [&] {
                return host.controller->GetState() == KVCollabController::kInSession &&
                       host.controller->GetParticipants().size() == mParticipants.size();
            },
            60))
            << ::testing::PrintToString(mAsked);
        // The host's script has no window here: its sharing stops short of marking it loaded.
        host.controller->SetDocumentLoaded(true);
        ASSERT_TRUE(mQueue.PumpUntil(
            [&] {
                for (CLParticipant& participant : mParticipants)
                    if (!participant.controller->IsInSession() || !participant.controller->IsConnected() ||
                        !participant.controller->IsDocumentLoaded() ||
                        participant.delegate->GetAttachedText() != participant.text)
                        return false;
                return true;
            },
            60))
            << ::testing::PrintToString(mAsked);
        back = std::chrono::duration<double>(Clock::now() - restarted).count();
        EXPECT_EQ(host.controller->GetRoom(), room);
    }
    if (fault == kHostKilled) {
        // The guests notice the host has gone quiet and are asked whether to reconnect; saying No
        // ends their sessions, saying Yes ends them once the room's host never answers. Either
        // way each copy stays open as it was.
        ASSERT_TRUE(mQueue.PumpUntil(
            [&] {
                if (Asked(KVCollabController::kReconnectMessage) < int(mParticipants.size())) return false;
                if (rejoinTheGone && Asked(KVCollabController::kRoomKeyMessage) < int(mParticipants.size()))
                    return false;
                for (CLParticipant& participant : mParticipants)
                    if (participant.controller->IsInSession()) return false;
                return true;
            },
            30))
            << ::testing::PrintToString(mAsked);
        noticed = std::chrono::duration<double>(Clock::now() - quiet).count();
        mQueue.PumpFor(0.2);
    }
    const double limit = fault == kSlowGuest || fault == kSlowLinks ? 90 : 20;
    mQueue.PumpUntil([&] { return AllCopiesEqual(); }, limit);
    const double equalAfter = std::chrono::duration<double, std::milli>(Clock::now() - quiet).count();
    const bool settled = Settle(limit);
    if (!settled) {
        Diagnose();
        for (const std::string& line : done) std::cerr << line << "\n";
    }
    int differing = 0;
    const std::string reference = ComparableFileOf(*mParticipants.front().document);
    for (const CLParticipant& participant : mParticipants)
        if (ComparableFileOf(*participant.document) != reference) ++differing;

    // What the owner applied: its own words and those it performed for the guests.
    const CLParticipant& owner = fault == kHostKilled ? mGone.front() : mParticipants.front();
    const std::map<std::string, int>& ownerWords = Watched(owner).words;
    // Elements may show their text in capitals and take up a space typed at a paragraph's end: a
    // word is looked for as its tag, in either case.
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const std::string finalText = lower(TextOf(mParticipants.front()));
    const auto occurrences = [&](const std::string& word) {
        const std::string tag = word.substr(0, word.size() - 1);
        int count = 0;
        for (std::size_t at = finalText.find(tag); at != std::string::npos; at = finalText.find(tag, at + 1))
            ++count;
        return count;
    };
    int typedChars = 0, appliedWords = 0, shownWords = 0, lostChars = 0, doubled = 0;
    for (const auto& [word, times] : typed) typedChars += static_cast<int>(word.size()) * times;
    // Applied twice: a word the text holds more than once, or a command a copy applied again.
    for (const auto& [word, times] : typed) doubled += std::max(0, occurrences(word) - 1);
    for (const CLParticipant& participant : mParticipants)
        for (const auto& [word, times] : Watched(participant).words) doubled += std::max(0, times - 1);
    for (const auto& [word, times] : ownerWords) {
        ++appliedWords;
        // With the host killed, what it applied and had not yet sent went with it; the copies
        // left must hold what it sent (checked below against its text as it sent each command).
        bool shownEverywhere = true;
        for (const CLParticipant& participant : mParticipants) {
            const bool readAgain = Watched(participant).scriptsRead > 1;
            const bool applied = Watched(participant).words.count(word) || &participant == &owner;
            if (!applied && !(readAgain && occurrences(word) > 0)) shownEverywhere = false;
        }
        if (shownEverywhere) ++shownWords;
        if (fault == kHostKilled) continue;
        // Lost: shown on the owner's copy and missing from a copy that followed it command by
        // command, or (where nothing removes text) missing from the final copies.
        bool lost = !removes && occurrences(word) == 0;
        for (const CLParticipant& participant : mParticipants)
            if (&participant != &owner && Watched(participant).scriptsRead <= 1 &&
                !Watched(participant).words.count(word))
                lost = true;
        if (lost) {
            lostChars += static_cast<int>(word.size());
            std::cerr << "lost: " << word << "\n";
        }
    }
    if (fault == kHostKilled) {
        // Every word a guest applied is on every copy left; each copy is the host's text after
        // the commands it received.
        std::map<std::string, int> seen;
        for (const CLParticipant& participant : mParticipants)
            for (const auto& [word, times] : Watched(participant).words) seen[word] = 1;
        for (const auto& [word, one] : seen) {
            bool everywhere = true;
            for (const CLParticipant& participant : mParticipants)
                everywhere = everywhere && Watched(participant).words.count(word);
            if (!everywhere || (!removes && occurrences(word) == 0))
                lostChars += static_cast<int>(word.size());
        }
        for (const CLParticipant& participant : mParticipants) {
            const std::size_t received = participant.delegate->GetCommandPacketCount();
            ASSERT_LT(received, hostSent.size()) << participant.controller->GetLocalName();
            EXPECT_EQ(TextOf(participant), hostSent[received]) << participant.controller->GetLocalName();
        }
        // The host held the editing role: both broadcasts go quiet at once, which each guest takes
        // for a loss of its own connection and asks whether to reconnect (the end question comes
        // where a guest holds the role and the host alone goes quiet).
        EXPECT_GE(Asked(KVCollabController::kReconnectMessage), int(mParticipants.size()))
            << ::testing::PrintToString(mAsked);
    }
    // What a long run prints of each round (scripts/collab-long-run.sh).
    std::cout << "figures: seed " << seed << " (" << kFaultNames[fault]
              << (removes ? "" : ", nothing removed") << "): " << operations << " operations; words typed "
              << typed.size() << " (" << typedChars << " characters), applied by the owner " << appliedWords
              << ", shown on every copy " << shownWords << "; characters lost " << lostChars
              << ", applied twice " << doubled << ", copies differing " << differing << "; all equal "
              << equalAfter << " ms after the last edit";
    if (fault == kRelayRestarted)
        std::cout << "; loss noticed by all " << noticed << " s, all back " << back << " s after the restart";
    if (fault == kHostKilled)
        std::cout << "; host killed at operation " << hostKilledAt
                  << (rejoinTheGone ? ", guests asked to rejoin" : "") << ", every session ended " << noticed
                  << " s after the last edit";
    std::cout << ";";
    for (const CLParticipant& participant : mParticipants)
        std::cout << " " << participant.controller->GetLocalName() << " handed "
                  << participant.delegate->GetCommandPacketCount() << " applied "
                  << participant.delegate->GetAppliedCommandCount() << ";";
    std::cout << std::endl;
    ASSERT_TRUE(settled) << DescribeDifferences();
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(lostChars, 0);
    EXPECT_EQ(doubled, 0);
    for (const CLParticipant& participant : mParticipants) {
        EXPECT_EQ(TextOf(participant).find("FORGED"), std::string::npos)
            << participant.controller->GetLocalName();
        if (fault != kHostKilled) {
            EXPECT_TRUE(participant.controller->IsInSession()) << participant.controller->GetLocalName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KVSPTextCollabFaultTest, ::testing::Range(1u, collabtest::NetSeeds() + 1));

}  // namespace
