#pragma once
// KVSmartTypeState: what the status line reads of the smart-typing manager for the caret.

#include <string>

// The session's state (1 while its list is shown; 0 without a session) and its list kind (-1
// without a session), the text matched so far, the session's own status text and the manager's
// two cue options. A session can have its list kind while its list is not shown.
struct KVSmartTypeState {
    static constexpr int kListShown = 1;
    enum ListKind {
        kNoList = -1,
        kCharacterNames = 0,
        kExtensions = 1,
        kSceneIntros = 2,
        kLocations = 3,
        kTimesOfDay = 4
    };

    int state = 0;
    int listKind = kNoList;
    std::string matchedText;
    std::string statusText;
    bool characterNameOption = false;
    bool extensionOption = false;

    bool IsOpen() const { return state == kListShown; }
    bool IsOpenWith(int kind) const { return IsOpen() && listKind == kind; }
};
