/*
 * A test sets the public fields that the controller's overrides answer from, runs the program's
 * code, then reads the counters and arguments those calls left behind. The scope puts the factory
 * in place, and the controller it hands the test is the same object the factory gives the program.
 * The start callback is kept rather than called, so the test decides when a status arrives. The
 * hosting flag is reached through KVCollabFactory and not held by the controller, so the scope
 * clears it at both ends.
 */
#pragma once
// Test doubles of the collaboration subsystem: a controller whose session the test scripts, and a
// factory that makes it, installed for the life of a test.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"

namespace apptest {

// Adds a participant to the controller's list, as an admitted guest is added.
inline void AddParticipant(KVCollabController& controller, std::uint64_t id, const std::string& name,
                           KVColor color, bool editing = false) {
    auto user = std::make_shared<KVSessionUser>();
    user->id = id;
    user->name = name;
    user->color = color;
    user->hasControl = editing;
    // An id already in the list gets the new user in place of the old one.
    controller.GetParticipants()[id] = user;
}

class ScriptedCollabController : public KVCollabController {
public:
    bool ConfirmLeave() override { return canQuit; }
    bool ShowSessionDialog(const HostCallback&) override {
        ++dialogs;
        // A cancelled dialog is still counted but leaves the hosting flag as it was.
        if (!dialogAnswer) return false;
        KVCollabFactory::HostingFlag().store(chooseHost);
        return true;
    }
    bool CanShareDocument(KVDocument&) override { return canShare; }
    bool StartSession(bool isHost, KVWindow* window, std::shared_ptr<KVDocument>, bool,
                      StatusCallback callback) override {
        ++starts;
        startedAsHost = isHost;
        startWindow = window;
        // Thrown after the count, role and window are recorded but before the callback is taken,
        // so a refused start leaves `started` as it was.
        if (startThrows) throw KVException("the relay refused", 0);
        started = std::move(callback);
        return false;
    }
    void EndSession(bool, bool failed) override {
        // An end that did not fail leaves no trace, and sessionActive stays as the test set it.
        if (failed) ++endedAttempts;
    }
    bool IsSessionActive() const override { return sessionActive; }
    bool IsSharedDocument(const KVDocument* document) const override {
        return sessionActive && document == sessionDocument;
    }
    bool HasControl() const override { return localHasControl; }
    void SetLocalParticipantWindow(KVWindow* window) override {
        ++participantWindowsSet;
        participantWindow = window;
    }

    // Back to the script of a new controller: no session, a cancelled dialog, nothing recorded.
    void ResetScript() {
        // These values repeat the member initialisers, so a changed default or a new field belongs
        // in both places. The participants and the hosting flag are left alone.
        canQuit = true;
        dialogAnswer = chooseHost = canShare = startThrows = sessionActive = false;
        sessionDocument = nullptr;
        localHasControl = true;
        dialogs = starts = endedAttempts = participantWindowsSet = 0;
        startedAsHost = false;
        startWindow = participantWindow = nullptr;
        started = nullptr;
    }

    bool canQuit = true;
    bool dialogAnswer = false;
    bool chooseHost = false;
    bool canShare = false;
    bool startThrows = false;
    bool sessionActive = false;
    const KVDocument* sessionDocument = nullptr;
    bool localHasControl = true;
    int dialogs = 0;
    int starts = 0;
    int endedAttempts = 0;
    int participantWindowsSet = 0;
    bool startedAsHost = false;
    KVWindow* startWindow = nullptr;
    KVWindow* participantWindow = nullptr;
    StatusCallback started;
};

// Installs a factory whose controller is a ScriptedCollabController for its lifetime.
class ScriptedCollabScope {
public:
    ScriptedCollabScope() {
        auto factory = std::make_unique<Factory>();
        // Taken before the move below, which leaves the local pointer empty.
        mController = factory->controller;
        KVCollabFactory::SetInstance(std::move(factory));
        KVCollabFactory::GetInstance().GetController();  // the controller is made at once
        KVCollabFactory::HostingFlag().store(false);
    }
    ~ScriptedCollabScope() {
        // The controller outlives this call, since mController shares it until the members are
        // destroyed.
        KVCollabFactory::Reset();
        KVCollabFactory::HostingFlag().store(false);
    }
    ScriptedCollabScope(const ScriptedCollabScope&) = delete;
    ScriptedCollabScope& operator=(const ScriptedCollabScope&) = delete;

    ScriptedCollabController& Controller() { return *mController; }

private:
    class Factory : public KVCollabFactory {
    public:
        std::shared_ptr<ScriptedCollabController> controller = std::make_shared<ScriptedCollabController>();

    protected:
        std::shared_ptr<KVCollabController> MakeController() override { return controller; }
    };

    std::shared_ptr<ScriptedCollabController> mController;
};

}  // namespace apptest
