#pragma once
// Base of the range specifications: a target of a text operation that a text resolves on demand.

#include <memory>
#include <typeinfo>

#include "Common/Core/KVException.h"
#include "Common/Text/KVGenericRange.h"

class KVRangeSpecAccessor;
class KVPositionSpec;

// Names a text range without fixing its offsets: resolved anew against a text on every call.
// The base kind resolves to its stored range, or to a caret at its position when it has one.
// Keep a specification beyond a call only as a Clone (or a copy of the base kind): clones and
// copies own their position, so they never refer to the caller's objects.
class KVRangeSpec {
public:
    // The unresolved range {INT_MAX, 0}, no position.
    constexpr KVRangeSpec() = default;
    constexpr explicit KVRangeSpec(KVGenericRange<int> range) : mRange(range) {}
    constexpr KVRangeSpec(int start, int end) : mRange(start, end) {}
    // The caret {offset, offset}.
    constexpr explicit KVRangeSpec(int offset) : mRange(offset, offset) {}
    // Resolves to a caret at the position. The position is not copied here: it must outlive this
    // object; copies and clones of this object hold their own copy of it.
    explicit KVRangeSpec(const KVPositionSpec* position) : mPosition(position) {}

    KVRangeSpec(const KVRangeSpec& other);
    KVRangeSpec& operator=(const KVRangeSpec& other);
    virtual ~KVRangeSpec();

    // The range this specification denotes in the accessor's text, in UTF-16 code units.
    virtual KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const;
    // A new object of the same class in its default state.
    virtual std::unique_ptr<KVRangeSpec> NewInstance() const;
    // Copies this object's state into target, which must be of the same class (KVAssert otherwise).
    virtual void CopyTo(KVRangeSpec* target) const;

    // A self-contained copy with the class and full state of this object.
    std::unique_ptr<KVRangeSpec> Clone() const;

    // The fixed range given at construction ({INT_MAX, 0} when none).
    KVGenericRange<int> GetStoredRange() const { return mRange; }
    // The position this specification resolves to, or null.
    const KVPositionSpec* GetPosition() const { return mPosition; }

protected:
    // Checks that target has the class of self and gives it with that class.
    template <class T>
    static T& CopyTarget(const T& self, KVRangeSpec* target) {
        KV_ASSERT(target != nullptr && typeid(*target) == typeid(self));
        return static_cast<T&>(*target);
    }

private:
    // Deletes an owned position; defined where KVPositionSpec is complete.
    struct PositionDeleter {
        void operator()(const KVPositionSpec* position) const;
    };

    void AssignFrom(const KVRangeSpec& other);

    KVGenericRange<int> mRange;
    const KVPositionSpec* mPosition = nullptr;
    // Set when this object holds its own copy of the position (copies and clones).
    std::unique_ptr<const KVPositionSpec, PositionDeleter> mOwnedPosition;
};
