#pragma once
// A recording fake of command validation for the toolbar tests: it answers chosen command ids
// (enabled, state, title) and records every id it was asked about and the title it saw.

#include <QWidget>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/UI/KVCommandUIObject.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Views/KMFolioTextView.h"

namespace apptest {

struct CommandAnswer {
    static constexpr int kNoState = -99;
    CommandAnswer(bool enabled = true, int state = kNoState, std::string title = std::string())
        : enabled(enabled), state(state), title(std::move(title)) {}
    bool enabled;
    int state;
    std::string title;
};

class CommandRecorder {
public:
    void Answer(KVCommandUIObject& command) {
        const int tag = command.GetTag();
        asked.push_back(tag);
        seenTitles.push_back(command.GetTitle());
        const auto found = answers.find(tag);
        if (found == answers.end()) return;
        command.SetEnabled(found->second.enabled);
        if (found->second.state != CommandAnswer::kNoState) command.SetState(found->second.state);
        if (!found->second.title.empty()) command.SetTitle(found->second.title);
    }
    void Clear() {
        asked.clear();
        seenTitles.clear();
    }

    std::map<int, CommandAnswer> answers;
    std::vector<int> asked;
    std::vector<std::string> seenTitles;
};

// A validator that is no widget (an item's own validator).
class RecordingCommandValidator : public KMCommandValidator {
public:
    void UpdateCommand(KVCommandUIObject& command) override { recorder.Answer(command); }
    CommandRecorder recorder;
};

// A text view that validates as the fake says (the window's first responder).
class AnsweringTextView : public KMFolioTextView {
public:
    explicit AnsweringTextView(QWidget* parent = nullptr) : KMFolioTextView(parent) {}
    void UpdateCommand(KVCommandUIObject& command) override { recorder.Answer(command); }
    CommandRecorder recorder;
};

}  // namespace apptest
