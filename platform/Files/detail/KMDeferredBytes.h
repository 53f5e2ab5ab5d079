#pragma once
// KMDeferredBytes: a save's content held until its completion writes it, shared bytes by reference.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a save whose writes wait for its completion, in order. Pieces valid only while
// they are handed over are copied into one buffer (the saves' kept gather buffer); a large piece
// that stays as it is while its keeper is held (bytes made once and never changed, such as a
// document's kept elements) is taken by reference, its keeper held until this goes, so that the
// save's call gathers pointers rather than copies and the completion writes the bytes from where
// they lie. Made on one thread and then handed whole to another.
class KMDeferredBytes {
public:
    // Shared pieces under this size are copied: a copy of a few hundred bytes costs less than
    // keeping and writing a piece of its own.
    static constexpr std::size_t kSharedBytes = 1024;

    // Copies into `buffer` (emptied first).
    explicit KMDeferredBytes(std::string buffer);

    void Append(std::string_view bytes);
    // Takes the bytes by reference, holding `keeper`, when they are large enough and kept (a
    // null keeper: they are copied).
    void AppendShared(std::string_view bytes, const std::shared_ptr<const void>& keeper);
    // Drops every byte: the content starts again.
    void Clear();
    // Writes every byte in order to the descriptor; throws as KMFiles::WriteAll does.
    void WriteTo(int descriptor) const;
    // The copy buffer, emptied, for the next save; this then holds nothing.
    std::string TakeBuffer();

private:
    struct Shared {
        // Where the piece stands among the copied bytes.
        std::size_t at = 0;
        std::string_view bytes;
        std::shared_ptr<const void> keeper;
    };
    std::string mCopied;
    // In the order of `at`.
    std::vector<Shared> mShared;
};
