#pragma once
// CLSharedScripts: a host and guests in one process sharing one script through a test relay.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"
#include "collab/Net/KVCollabTimings.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Session/KVNetworkIPAddress.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/collab/support/CLMainQueue.h"
#include "tests/collab/support/CLRelay.h"
#include "tests/collab/support/CLSessionStart.h"

class KVCollabController;
class KVSPDocument;
class KVSPText;
class KVSPTextCollabCommandDelegate;

namespace collabtest {

// The number of operations of a seeded run: KORVEL_COLLAB_NET_OPERATIONS, 300 when unset.
int NetOperations();
// The number of seeds of a seeded run: KORVEL_COLLAB_NET_SEEDS, 20 when unset.
unsigned NetSeeds();

// Starts a relay, a host sharing a script of the given paragraphs and `guests` guests that have
// received it, as the admission of a session leaves them: each guest's copy is read from the
// host's native file, the host owns and holds the script and every participant knows the others.
class CLSharedScriptsFixture : public FolioTesting::FTTextFixture {
public:
    static std::string PlainTextOf(KVSPText& text);

protected:
    void SetUp() override;
    void TearDown() override;

    // The participants; the host first.
    void StartSession(int guests, const std::vector<std::string>& paragraphs,
                      std::vector<std::string> relayOptions = {});
    void EndSession();
    // One more guest joins the running session and is sent the host's script as it now is.
    void JoinGuest(bool settle = true);
    // The screenplay delegate of each participant made (tests that watch what is applied make
    // their own).
    virtual std::unique_ptr<KVSPTextCollabCommandDelegate> MakeDelegate(
        const std::shared_ptr<KVCollabController>& controller);

    // The script written as a native file.
    static std::string NativeFileOf(KVSPDocument& document);
    // The same with the fields that differ by participant masked: the selection.
    static std::string ComparableFileOf(KVSPDocument& document);
    // The comparable file of a fresh document read from the document's native file.
    static std::string FreshFileOf(KVSPDocument& document);
    // Runs the main queue until every copy's native file equals the host's (and stays so for a
    // moment); false when they still differ when the time is up.
    bool Settle(double seconds = 20);
    // Settle, waiting on past the time given for as long as the copies are still being handed
    // commands (a slow build, a sanitizer's, takes longer than that to work through what queued):
    // false once a whole period has brought no command and the copies still differ.
    bool SettleWhileApplying(double seconds);
    // Whether every copy's native file equals the host's now, after the idle work.
    bool AllCopiesEqual();
    // Runs what the program runs when idle: the notifications posted for later, and each copy's
    // periodic work (its cast lists following its text).
    void Idle();
    // The first differing line of each guest's file, against the host's.
    std::string DescribeDifferences();
    // For a failing seed: KORVEL_COLLAB_NET_DUMP=<folder> writes each copy's file and the file of
    // a fresh document read from it; KORVEL_COLLAB_NET_PROBE=1 tells which of a guest's derived
    // data, rebuilt, brings its file to the host's.
    void Diagnose();
    // The plain text of a participant's copy.
    static std::string TextOf(const CLParticipant& participant);

    CLMainQueue mQueue;
    std::unique_ptr<CLRelay> mRelay;
    std::vector<CLParticipant> mParticipants;

private:
    std::unique_ptr<CLSessionEnvironment> mEnvironment;
    CLParticipant MakeParticipant(const std::string& name);
    KVNetworkIPAddress mServer;
    int mGuestsMade = 0;
};

}  // namespace collabtest
