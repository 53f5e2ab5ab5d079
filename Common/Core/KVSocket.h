#pragma once
// KVSocket: the holder's side of a plug; it keeps a plugged object that may die before it.

#include <memory>

template <class T>
class KVPlug;

// Holds one object that derives from KVPlug<T>, by raw pointer and weak reference. The object
// tells its sockets when it dies (Attach with an empty pointer), so a socket never keeps a dead
// object; a socket that dies first takes itself off the object's list. Main thread only.
template <class T>
class KVSocket {
public:
    KVSocket() = default;
    KVSocket(const KVSocket&) = delete;
    KVSocket& operator=(const KVSocket&) = delete;
    virtual ~KVSocket() { Unplug(); }

    // Holds the object, letting go of the one held before; an empty pointer only lets go.
    // Holders that override it call this first.
    virtual void Attach(std::weak_ptr<T> object) {
        Unplug();
        const std::shared_ptr<T> held = object.lock();
        if (!held) return;
        mObject = held.get();
        mWeak = held;
        mPlug = held.get();
        mPlug->AddSocket(*this);
    }

    // The object, or null once it has gone.
    T* GetPlugged() const { return mWeak.expired() ? nullptr : mObject; }
    std::shared_ptr<T> LockPlugged() const { return mWeak.lock(); }

private:
    friend class KVPlug<T>;

    void Unplug() {
        if (mPlug) mPlug->RemoveSocket(*this);
        mPlug = nullptr;
        mObject = nullptr;
        mWeak.reset();
    }

    KVPlug<T>* mPlug = nullptr;
    T* mObject = nullptr;
    std::weak_ptr<T> mWeak;
};
