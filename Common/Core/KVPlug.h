#pragma once
// KVPlug: the object side of a plug; it tells the sockets that hold it when it dies.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Common/Core/KVSocket.h"

// Base of objects held by sockets (T derives from KVPlug<T>). It keeps the sockets attached to
// it; on destruction each is told to let go (its Attach with an empty pointer) and the list is
// freed. A copy starts without sockets. Main thread only.
template <class T>
class KVPlug {
public:
    KVPlug() = default;
    KVPlug(const KVPlug&) {}
    KVPlug& operator=(const KVPlug&) = delete;
    virtual ~KVPlug() { ReleaseSockets(); }

    std::size_t GetSocketCount() const { return mSockets.size(); }

private:
    friend class KVSocket<T>;

    void AddSocket(KVSocket<T>& socket) { mSockets.push_back(&socket); }
    void RemoveSocket(KVSocket<T>& socket) { std::erase(mSockets, &socket); }

    // The derived object is gone by now: sockets are cut loose first, so that a holder's own
    // Attach never reaches back into this list.
    void ReleaseSockets() {
        for (KVSocket<T>* socket : std::exchange(mSockets, {})) {
            socket->mPlug = nullptr;
            socket->Attach({});
        }
    }

    std::vector<KVSocket<T>*> mSockets;
};
