#pragma once
// KVCollabSessionRequest: what the user chose in the collaboration session window.

#include <string>

#include "Common/Files/KVFileSpec.h"
#include "collab/Session/KVNetworkIPAddress.h"

// The session window's answers: the server, the participant's name, the room to join, the script
// to host and the action (kHost, kJoin, anything else cancelled).
struct KVCollabSessionRequest {
    static constexpr int kCancel = 0;
    static constexpr int kHost = 1;
    static constexpr int kJoin = 2;

    KVNetworkIPAddress address;
    std::string userName;
    std::string roomName;
    KVFileSpec file;
    int action = kCancel;
};
