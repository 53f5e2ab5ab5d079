#pragma once
// The round trip every screenplay fuzz entry checks (see SCFuzzEntries.h), over a target made
// fresh for each read, and the byte helpers the entries share.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "tests/script/support/SCFuzzEntries.h"

class KVScript;

namespace scfuzz {

using Bytes = std::vector<std::uint8_t>;

// Larger inputs only slow the fuzzer down: every reader is bounded by the data it is given. The
// entries cut their input to it; what the program writes is read back whole, since a small input
// may rightly write far more (a folded run of records is written out).
inline constexpr std::size_t kMaxInput = 1 << 16;

inline KVMemObject BlockOf(const std::uint8_t* data, std::size_t size) {
    KVMemObject block;
    if (size > 0) block.Write(data, static_cast<int>(size));
    block.SetPosition(0);
    return block;
}

inline KVMemObject BlockOf(const Bytes& bytes) {
    return BlockOf(bytes.data(), bytes.size());
}

inline Bytes BytesOf(const KVMemObject& block) {
    return {block.GetData(), block.GetData() + block.GetLength()};
}

// What write(KVOStream&) writes.
template <class Write>
Bytes Written(Write write) {
    KVMemObject block;
    {
        KVOStream out(block);
        write(out);
    }
    return BytesOf(block);
}

// The object's record, as KVOStream::WriteObject writes it.
inline Bytes RecordOf(KVStreamObject& object) {
    return Written([&object](KVOStream& out) { out.WriteObject(object); });
}

// A whole document as its Write puts it in a data stream.
template <class Document>
Bytes DocumentBytes(Document& document) {
    KVMemObject block;
    {
        KVODataStream out(block);
        document.Write(out);
    }
    return BytesOf(block);
}

inline void ReadRecord(KVStreamObject& object, const Bytes& bytes) {
    KVMemObject block = BlockOf(bytes);
    KVIStream in(block);
    in.ReadObject(object);
}

// What a refusal leaves of its target.
enum class Refusal {
    kLeavesTarget,    // the target is as it was before the read
    kKeepsItemsRead,  // the items read before the damage stay read (a record of many items)
};

// Whether a fresh target of the entry is the same each time, so that what it writes is written
// once for the life of the process and not for every input.
enum class FreshTarget {
    kAlike,   // made from nothing but the program, which stays as it was set up
    kVaries,  // made from the entry's own arguments
};

// Reads the input into a fresh target; a refusal (KVException) must leave it as it was, unless
// the kind keeps the items it read. What reads whole is written, read into a fresh target and
// written again, until two writes in a row give the same bytes, at most three times: the second
// and the third writes must be the same (the first may still settle defaults; when it already
// gives what the second does, a third read of the same bytes would only repeat the second). An
// assertion (KVAssert) is a fault and is thrown on. Given kept, a target that read the input whole
// is handed there, for the entry's further use, instead of going.
template <class Target, class Make, class Read, class Write>
Verdict RoundTrip(const Bytes& input, Make make, Read read, Write write,
                  Refusal refusal = Refusal::kLeavesTarget, FreshTarget fresh = FreshTarget::kAlike,
                  std::unique_ptr<Target>* kept = nullptr) {
    std::unique_ptr<Target> target = make();
    const auto freshBytes = [&]() -> Bytes {
        if (fresh == FreshTarget::kVaries) return write(*make());
        static const Bytes once = write(*make());
        return once;
    };
    try {
        read(*target, input);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        if (refusal == Refusal::kKeepsItemsRead) return Verdict::kRefused;
        return write(*target) == freshBytes() ? Verdict::kRefused : Verdict::kChangedByRefusal;
    }
    Bytes written = write(*target);
    if (kept)
        *kept = std::move(target);
    else
        target.reset();
    for (int pass = 0; pass < 2; ++pass) {
        std::unique_ptr<Target> again = make();
        try {
            read(*again, written);
        } catch (const KVAssert&) {
            throw;
        } catch (const KVException&) {
            return Verdict::kUnstable;
        }
        Bytes next = write(*again);
        if (next == written) return Verdict::kRead;
        written = std::move(next);
    }
    return Verdict::kUnstable;
}

// The same for a stream object read and written as a record.
template <class Target, class Make>
Verdict RecordRoundTrip(const Bytes& input, Make make, Refusal refusal = Refusal::kLeavesTarget,
                        FreshTarget fresh = FreshTarget::kAlike, std::unique_ptr<Target>* kept = nullptr) {
    return RoundTrip<Target>(
        input, make, [](Target& target, const Bytes& bytes) { ReadRecord(target, bytes); },
        [](Target& target) { return RecordOf(target); }, refusal, fresh, kept);
}

// The side data target's seeds: each kind's selector byte, then the record its writer gives.
std::vector<Bytes> SideDataSeeds();
// Fills the script with a few scenes of every common element, for seeds made by writers.
void FillSeedScript(KVScript& script);

}  // namespace scfuzz
