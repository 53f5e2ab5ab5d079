#pragma once
// Test doubles of command validation: an application that vetoes chosen commands, and a
// responder that enables chosen commands and records what it was asked.

#include <set>
#include <stdexcept>
#include <string>

#include "Common/App/KVApp.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "tests/support/KVStubApp.h"

namespace apptest {

// The current application for its lifetime (the one before comes back after it).
class VetoingApp : public kvtest::StubApp {
public:
    explicit VetoingApp(std::set<int> vetoed) : mVetoed(std::move(vetoed)), mBefore(KVApp::GetApp()) {
        KVApp::SetApp(this);
    }
    ~VetoingApp() override { KVApp::SetApp(mBefore); }

    bool IsCommandDisabled(std::int32_t commandID) override { return mVetoed.count(commandID) != 0; }

private:
    std::set<int> mVetoed;
    KVApp* mBefore;
};

class RecordingValidator : public KMCommandValidator {
public:
    explicit RecordingValidator(std::set<int> enabled) : enabled(std::move(enabled)) {}

    void UpdateCommand(KVCommandUIObject& command) override {
        ++updates;
        lastTag = command.GetTag();
        lastTitle = command.GetTitle();
        lastWasToolbarItem = command.IsToolbarItem();
        if (lastTag == throwOn) throw std::runtime_error("validator failed");
        if (enabled.count(lastTag)) command.SetEnabled(true);
    }
    void CommandWasValidated() override { ++toldValidated; }

    std::set<int> enabled;
    int throwOn = -1000;
    int updates = 0;
    int toldValidated = 0;
    int lastTag = -1;
    std::string lastTitle;
    bool lastWasToolbarItem = false;
};

}  // namespace apptest
