#pragma once
// KVValueBase: base of the observable attribute values of board and list items.

#include <cstdint>
#include <memory>

#include "Common/Notify/KVSubject.h"
#include "Common/Strings/KVString.h"

class KVValueBaseDelegate;

// A subject holding one attribute value that reports its changes to a delegate. The delegate is
// held weakly and starts as the shared default delegate, which posts
// "KVAttributeValueChangeNotification" with the value (its KVSubject part, GetSubjectSender) as
// sender. A value whose delegate is gone changes silently. Main thread only, except that the
// default delegate may be asked for from any thread.
class KVValueBase : public KVSubject {
public:
    using DelegateRef = std::weak_ptr<KVValueBaseDelegate>;

    // The delegate is the shared default delegate.
    KVValueBase();
    // A copy has the value's delegate and count, and no owner count.
    KVValueBase(const KVValueBase& other);
    KVValueBase& operator=(const KVValueBase& other);
    // Drops the delegate reference; the subject part then posts "Subject was destroyed".
    ~KVValueBase() override;

    // The value as text for display and editing.
    virtual KVString ToString() const = 0;
    // Sets the value from text (each value type decides how, and whether it reports).
    virtual void FromString(const KVString& text) = 0;

    DelegateRef GetDelegate() const { return mDelegate; }
    // Replaces the delegate reference; an empty reference makes changes silent.
    void SetDelegate(DelegateRef delegate) { mDelegate = std::move(delegate); }

    // The shared default delegate, made exactly once on first use (safe against concurrent first
    // use) and kept until process exit; values never keep it alive.
    static DelegateRef GetDefaultDelegate();

    // Moves with every store that changes the value, reported or silent, and never comes back: an
    // owner tells an unchanged value by its count, without comparing or hearing from it.
    std::uint64_t GetChangeCount() const { return mChangeCount; }
    // A count of the value's owner (not owned; null for none) that moves with the value's own, so
    // that the owner tells its values unchanged without asking each. The owner clears it before
    // it goes; a value has one owner.
    void SetOwnerCount(std::uint64_t* count) { mOwnerCount = count; }

protected:
    // Tells the delegate, if it still exists, that this value changed. Typed values call it after
    // they stored a new value.
    void ReportChange();
    // Typed values call it with every store that changes them.
    void MoveChangeCount() {
        ++mChangeCount;
        if (mOwnerCount) ++*mOwnerCount;
    }

private:
    DelegateRef mDelegate;
    std::uint64_t mChangeCount = 0;
    std::uint64_t* mOwnerCount = nullptr;
};
