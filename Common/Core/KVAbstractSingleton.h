#pragma once
// Base of the replaceable process-wide services (factories, managers, platform implementations).
//
// Each service type T has one storage slot. GetInstance makes the instance on first use, through
// the creator the platform layer installed (SetCreator) or, when none is installed, through
// T::Create() when T has one. SetInstance replaces the instance (tests install fakes this way),
// Reset deletes it so that the next GetInstance makes a fresh one, and the slot deletes its
// instance when the process exits. The slots are meant for the main thread; creation is locked
// all the same so that a first use from a worker thread cannot make two instances.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "Common/Core/KVException.h"

template <class T>
class KVAbstractSingleton {
public:
    using Creator = std::function<std::unique_ptr<T>()>;

    // The instance; made on first use. Throws KVException when there is none and nothing can make one.
    static T& GetInstance() {
        T* instance = TryGetInstance();
        if (!instance) throw KVException("No instance of a required service is installed", 0);
        return *instance;
    }

    // The instance, made on first use when a creator is known; null otherwise.
    static T* TryGetInstance() {
        Slot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        if (!slot.instance) {
            if (slot.creator) {
                slot.instance = slot.creator();
            } else if constexpr (requires {
                                     { T::Create() } -> std::convertible_to<std::unique_ptr<T>>;
                                 }) {
                slot.instance = T::Create();
            }
        }
        return slot.instance.get();
    }

    // The instance if one exists, never making one.
    static T* PeekInstance() {
        Slot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        return slot.instance.get();
    }

    // Replaces the instance (the old one is deleted); null empties the slot.
    static void SetInstance(std::unique_ptr<T> instance) {
        std::unique_ptr<T> old;
        {
            Slot& slot = GetSlot();
            std::lock_guard lock(slot.mutex);
            old = std::move(slot.instance);
            slot.instance = std::move(instance);
        }
    }

    // Whether an instance is there or a creator is installed: the slot as a seam the program fills
    // (KVSeams). A type with its own T::Create needs neither.
    static bool IsFilled() {
        Slot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        return slot.instance || slot.creator;
    }

    // Deletes the instance; the next GetInstance makes a fresh one.
    static void Reset() { SetInstance(nullptr); }

    // Replaces the instance and answers the one it replaced (null when there was none), so that a
    // stand-in can give the slot back as it found it.
    static std::unique_ptr<T> ExchangeInstance(std::unique_ptr<T> instance) {
        Slot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        std::swap(slot.instance, instance);
        return instance;
    }

    // Installs how the instance is made on first use (the platform layer does this at start-up).
    static void SetCreator(Creator creator) { ExchangeCreator(std::move(creator)); }
    // Installs the creator and answers the one it replaced.
    static Creator ExchangeCreator(Creator creator) {
        Slot& slot = GetSlot();
        std::lock_guard lock(slot.mutex);
        std::swap(slot.creator, creator);
        return creator;
    }

protected:
    KVAbstractSingleton() = default;
    virtual ~KVAbstractSingleton() = default;

private:
    struct Slot {
        std::recursive_mutex mutex;
        Creator creator;
        std::unique_ptr<T> instance;
    };
    static Slot& GetSlot() {
        static Slot slot;  // destroyed at exit, deleting the instance
        return slot;
    }
};
