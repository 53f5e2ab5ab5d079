/*
 * A test fixture that keeps several copies of one script in a live session and decides whether
 * they have become equal. StartSession starts the relay, types the host's script and joins the
 * guests; tests then edit and call Settle, which pumps the queue and runs idle work until the
 * copies' files agree. Files are compared as text with the selection blanked out.
 * DescribeDifferences and Diagnose serve a test whose copies stay different. EndSession can be
 * called early, as TearDown calls it again without harm.
 */
#include "tests/collab/support/CLSharedScripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <regex>

#include <QJsonArray>
#include <QJsonObject>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "platform/App/KMPlatform.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Commands/KVAutoCastListProcessor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"
#include "xml/KVXMLUserDataCollection.h"

namespace collabtest {

// atoi gives 0 for text that is no number, so an unset variable, "abc", "0" and "-5" all mean 300,
// while "1000" means 1000.
int NetOperations() {
    const char* given = std::getenv("KORVEL_COLLAB_NET_OPERATIONS");
    const int operations = given ? std::atoi(given) : 0;
    return operations > 0 ? operations : 300;
}

unsigned NetSeeds() {
    const char* given = std::getenv("KORVEL_COLLAB_NET_SEEDS");
    const int seeds = given ? std::atoi(given) : 0;
    // The sign is tested before the cast, so "-1" gives 20 and not a huge unsigned number.
    return seeds > 0 ? static_cast<unsigned>(seeds) : 20u;
}

void CLSharedScriptsFixture::SetUp() {
    FTTextFixture::SetUp();
    KVXMLUserDataCollection::Install();
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    // Page areas worked out with an earlier print factory must not be used with this one.
    KVPrintAreaInfo::Invalidate();
    mEnvironment = std::make_unique<CLSessionEnvironment>();
}

void CLSharedScriptsFixture::TearDown() {
    // The session ends while the environment is still there, so that leaving uses its timings and
    // its alerts are still answered.
    EndSession();
    mEnvironment.reset();
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
    FTTextFixture::TearDown();
}

std::string CLSharedScriptsFixture::NativeFileOf(KVSPDocument& document) {
    return KVFolioXMLFile::GetXMLString(document);
}

// Each participant keeps its own selection; it is the one field of the file that differs.
std::string CLSharedScriptsFixture::ComparableFileOf(KVSPDocument& document) {
    // The group keeps the attributes before the selection: <TextState A="1" Selection="3,7"
    // becomes <TextState A="1" Selection="". As it cannot cross a ">", the match stays within one
    // tag.
    static const std::regex selection(R"(<TextState([^>]*) Selection="[0-9,]*")");
    return std::regex_replace(NativeFileOf(document), selection, "<TextState$1 Selection=\"\"");
}

// Writes the document, reads that file into a new one and writes it again. A difference from
// ComparableFileOf points to something the live document holds that its own file does not bring
// back.
std::string CLSharedScriptsFixture::FreshFileOf(KVSPDocument& document) {
    std::unique_ptr<KVXMLDocument> reader =
        KVXMLDocumentFactory::GetInstance().OpenText(NativeFileOf(document));
    KVSPDocument fresh(nullptr);
    KVFolioXMLFile::ReadXMLDocument(fresh, *reader);
    return ComparableFileOf(fresh);
}

std::string CLSharedScriptsFixture::TextOf(const CLParticipant& participant) {
    return PlainTextOf(*participant.text);
}

// Case stays as stored and embedded marks are kept, so the result shows what the text holds.
std::string CLSharedScriptsFixture::PlainTextOf(KVSPText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

// The assertions return from this method only, so a test must check for fatal failures before it
// goes on.
void CLSharedScriptsFixture::StartSession(int guests, const std::vector<std::string>& paragraphs,
                                          std::vector<std::string> relayOptions) {
    // The relay comes first, because its port is part of the server address that MakeParticipant
    // gives each controller.
    mRelay = std::make_unique<CLRelay>("localhost", std::move(relayOptions));
    const KVNetworkIPAddress server(std::make_shared<const std::string>(CLCertificates::Get().authorityPEM),
                                    "localhost", mRelay->Port());
    mServer = server;
    // The host's script, typed before the session.
    CLParticipant host = MakeParticipant("Host");
    host.document = std::make_shared<KVSPDocument>(nullptr);
    host.text = host.document->GetText();
    std::string content;
    // The separator goes between paragraphs and not after the last: "A", "B" and "C" become
    // "A\rB\rC".
    for (std::size_t i = 0; i < paragraphs.size(); ++i) content += (i ? "\r" : "") + paragraphs[i];
    host.text->SetText(KVString(content), KVRangeSpec(0, host.text->GetTextLength()));
    host.text->SetSelection(KVRangeSpec(0), false);
    // Undo during the session must not reach back into the typing of the opening script.
    host.document->GetUndoMgr()->ClearAll();
    KVCollabFactory::HostingFlag().store(true);
    host.controller->StartSession(true, nullptr, host.document, false, nullptr);
    ASSERT_TRUE(
        mQueue.PumpUntil([&] { return host.controller->GetState() != KVCollabController::kStarting; }));
    ASSERT_EQ(host.controller->GetState(), KVCollabController::kInSession);
    host.controller->SetDocumentLoaded(true);
    mParticipants.push_back(host);
    for (int i = 0; i < guests; ++i) {
        // A failed assertion inside JoinGuest would only leave JoinGuest; the wrapper stops this
        // method too. Settling is put off until all guests are in, and done once below.
        ASSERT_NO_FATAL_FAILURE(JoinGuest(false));
    }
    mQueue.PumpFor(0.2);
}

// Takes the address from mServer, so StartSession must have set it before. Document and text are
// left for the caller to fill in.
CLParticipant CLSharedScriptsFixture::MakeParticipant(const std::string& name) {
    CLParticipant participant;
    participant.controller = std::make_shared<KVCollabController>();
    std::unique_ptr<KVSPTextCollabCommandDelegate> delegate = MakeDelegate(participant.controller);
    participant.delegate = delegate.get();
    participant.controller->SetDelegate(std::move(delegate));
    participant.controller->SetServer(mServer);
    participant.controller->SetLocalName(name);
    return participant;
}

std::unique_ptr<KVSPTextCollabCommandDelegate> CLSharedScriptsFixture::MakeDelegate(
    const std::shared_ptr<KVCollabController>& controller) {
    return std::make_unique<KVSPTextCollabCommandDelegate>(controller);
}

void CLSharedScriptsFixture::JoinGuest(bool settle) {
    // This reference points into the vector, so it must not be used after the guest is appended
    // below, which may move the elements.
    CLParticipant& host = mParticipants.front();
    // The number goes on counting through the session, so a guest who joins late gets a name of
    // its own.
    CLParticipant guest = MakeParticipant("Guest " + std::to_string(++mGuestsMade));
    guest.controller->SetRoom(host.controller->GetRoom());
    // The guest joins with an empty script, which the host's, once it is let in, fills.
    guest.document = std::make_shared<KVSPDocument>(nullptr);
    guest.text = guest.document->GetText();
    guest.controller->StartSession(false, nullptr, guest.document, false, nullptr);
    ASSERT_TRUE(mQueue.PumpUntil([&] {
        return guest.controller->GetState() == KVCollabController::kInSession &&
               guest.controller->IsDocumentLoaded() && !guest.controller->IsDocumentLoading();
    }));
    // The guest's copy reads as the host's file (what the host's idle work keeps brought up to
    // date before it went out).
    ASSERT_EQ(ComparableFileOf(*guest.document), ComparableFileOf(*host.document));
    KVCollabControlRecord* kept = guest.controller->GetControlRecord(0);
    ASSERT_TRUE(kept);
    if (kept->holder == 0) kept->holder = host.Id();
    mParticipants.push_back(guest);
    // Everybody knows everybody.
    for (CLParticipant& participant : mParticipants)
        for (const CLParticipant& other : mParticipants) {
            // Those who joined earlier are gone through again as well: that is how they learn of
            // the new guest, and the entries they already had are replaced by equal ones.
            if (other.Id() == participant.Id()) continue;
            auto user = std::make_shared<KVSessionUser>();
            user->id = other.Id();
            user->name = other.controller->GetLocalName();
            participant.controller->GetParticipants()[other.Id()] = user;
        }
    if (settle) mQueue.PumpFor(0.2);
}

void CLSharedScriptsFixture::EndSession() {
    // Backwards, so that the guests leave before the host, who is first in the vector.
    for (auto participant = mParticipants.rbegin(); participant != mParticipants.rend(); ++participant)
        if (participant->controller->IsInSession()) participant->controller->EndSession(false, false);
    // What leaving has queued runs while the controllers and the relay still exist; only then are
    // they destroyed, the relay last.
    mQueue.PumpFor(0.1);
    mParticipants.clear();
    mRelay.reset();
    mGuestsMade = 0;
}

// Gives each participant's counts along the way of a command, then the first place where each
// guest's file leaves the host's. With routed 12 and handed 11, one packet that the relay sent on
// has not come to the delegate.
std::string CLSharedScriptsFixture::DescribeDifferences() {
    std::string described;
    std::map<std::uint64_t, int> routed;
    for (const QJsonObject& line : mRelay->Log())
        if (line.value("dir").toString() == "route" && line.value("packet").toString() == "command")
            for (const QJsonValue& receiver : line.value("receivers").toArray())
                ++routed[static_cast<std::uint64_t>(receiver.toInteger())];
    for (const QJsonObject& line : mRelay->Log())
        if (line.value("dir").toString() == "disconnect" || line.value("dir").toString() == "connect")
            described += "relay: " + line.value("dir").toString().toStdString() + " " +
                         std::to_string(line.value("session").toInteger()) + "\n";
    for (const CLParticipant& participant : mParticipants)
        described += "participant " + participant.controller->GetLocalName() + " " +
                     std::to_string(participant.Id()) + ": routed " +
                     std::to_string(routed[participant.Id()]) + ", handed " +
                     std::to_string(participant.delegate->GetCommandPacketCount()) + ", applied " +
                     std::to_string(participant.delegate->GetAppliedCommandCount()) + "\n";
    // A final newline adds no empty line: "a\nb\n" gives "a" and "b".
    const auto lines = [](const std::string& file) {
        std::vector<std::string> result;
        std::size_t from = 0;
        for (std::size_t to; (to = file.find('\n', from)) != std::string::npos; from = to + 1)
            result.push_back(file.substr(from, to - from));
        return result;
    };
    const std::vector<std::string> host = lines(ComparableFileOf(*mParticipants.front().document));
    for (std::size_t i = 1; i < mParticipants.size(); ++i) {
        const std::vector<std::string> other = lines(ComparableFileOf(*mParticipants[i].document));
        // Running to the longer file makes a missing tail count as a difference, with "<end>"
        // standing for the lines that are not there.
        for (std::size_t line = 0; line < std::max(host.size(), other.size()); ++line) {
            const std::string a = line < host.size() ? host[line] : "<end>";
            const std::string b = line < other.size() ? other[line] : "<end>";
            if (a == b) continue;
            for (std::size_t shown = line; shown < line + 6 && shown < std::max(host.size(), other.size());
                 ++shown)
                described += "participant " + std::to_string(i) + " line " + std::to_string(shown + 1) +
                             ":\n  host:  " + (shown < host.size() ? host[shown] : "<end>") +
                             "\n  guest: " + (shown < other.size() ? other[shown] : "<end>") + "\n";
            // One inserted line shifts all that follow, so later differences would say little.
            break;
        }
    }
    return described;
}

// Two separate helps, each switched on by its own variable: the files of every copy written to a
// folder, and a probe of which derived data is out of date in a guest. Number 0 is the host.
void CLSharedScriptsFixture::Diagnose() {
    if (const char* folder = std::getenv("KORVEL_COLLAB_NET_DUMP"))
        for (std::size_t i = 0; i < mParticipants.size(); ++i) {
            const std::string stem = std::string(folder) + "/" + std::to_string(i);
            std::ofstream(stem + ".xml") << ComparableFileOf(*mParticipants[i].document);
            std::ofstream(stem + ".fresh.xml") << FreshFileOf(*mParticipants[i].document);
        }
    if (!std::getenv("KORVEL_COLLAB_NET_PROBE")) return;
    // The host's file is taken once and the host is left alone; only the guests are rebuilt below.
    const std::string host = ComparableFileOf(*mParticipants[0].document);
    for (std::size_t i = 1; i < mParticipants.size(); ++i) {
        KVSPText& text = *mParticipants[i].text;
        const auto report = [&](const char* what) {
            std::cerr << "probe " << i << " " << what << ": "
                      << (ComparableFileOf(*mParticipants[i].document) == host ? "equal" : "differs") << "\n";
        };
        // The steps add up, since each leaves its change in the guest's script. The first report
        // that turns to "equal" names the data that was stale. The test cannot go on with these
        // copies as if untouched.
        KVSPTextData::Of(text).GetSpeakersMemo() = KVSceneSpeakersMemo();
        report("speakers forgotten");
        text.GetScript()->GetSceneList().RebuildAllCastLists();
        report("cast lists rebuilt");
        text.GetScript()->GetSceneList().Rebuild(*text.GetScript());
        report("scenes rebuilt");
    }
}

// What the program's idle passes run: the notifications posted for later, and the periodic work of
// each copy's script. Without the latter a copy's cast lists followed its text only where
// something happened to ask for them, at moments that differ from copy to copy.
void CLSharedScriptsFixture::Idle() {
    KVNotificationCenter::GetInstance().Perform();
    for (CLParticipant& participant : mParticipants) {
        if (!participant.text) continue;
        if (KVAutoCastListProcessor* cast = participant.text->GetAutoCastListProcessor())
            cast->Process(std::numeric_limits<int>::max());
        if (KVScript* script = participant.text->GetScript()) script->Perform();
    }
    // A second round delivers what the work above may have posted, so that it does not change a
    // copy after the comparison.
    KVNotificationCenter::GetInstance().Perform();
}

// Not a mere question: the idle work it runs first can change the copies. Comparing each guest
// with the host is enough, as two files equal to the host's equal each other. A host alone counts
// as equal.
bool CLSharedScriptsFixture::AllCopiesEqual() {
    Idle();
    const std::string host = ComparableFileOf(*mParticipants.front().document);
    for (std::size_t i = 1; i < mParticipants.size(); ++i)
        if (ComparableFileOf(*mParticipants[i].document) != host) return false;
    return true;
}

// Copies can be equal for a moment while edits are still on their way, for instance before any has
// arrived. So equality must be reached three times with a quiet spell after each, and hold once
// more at the end. The limit applies to each round, so the whole can take about three times as
// long.
bool CLSharedScriptsFixture::Settle(double seconds) {
    const auto allEqual = [&] { return AllCopiesEqual(); };
    // The quiet spells add up to 0.45 seconds, or 0.06 stepwise.
    const double quiet = std::getenv("KORVEL_COLLAB_NET_STEPWISE") ? 0.02 : 0.15;
    for (int round = 0; round < 3; ++round) {
        if (!mQueue.PumpUntil(allEqual, seconds)) return false;
        mQueue.PumpFor(quiet);
    }
    return allEqual();
}

// For slow runs: a Settle that timed out is tried again as long as packets kept reaching the
// delegates meanwhile. If the total went from 40 to 55, there was progress and another try
// follows; if it is still 55 after that, the copies are stuck and the answer is false. There is no
// limit on the total time.
bool CLSharedScriptsFixture::SettleWhileApplying(double seconds) {
    const auto handed = [&] {
        std::uint64_t count = 0;
        for (const CLParticipant& participant : mParticipants)
            count += participant.delegate->GetCommandPacketCount();
        return count;
    };
    for (std::uint64_t before = handed();;) {
        if (Settle(seconds)) return true;
        const std::uint64_t now = handed();
        if (now == before) return false;
        before = now;
    }
}

}  // namespace collabtest
