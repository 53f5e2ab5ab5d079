#pragma once
// KMReplacement: the new content of a file written beside it and renamed over it, on Linux.

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Common/Files/KVReplacement.h"
#include "platform/Files/detail/KMDeferredBytes.h"

class KMBackgroundSync;

// One descriptor from the temporary's creation to its rename. Small pieces are gathered (up to
// kWriteStep); a piece of kDirectBytes or more is written from where it lies, in one call with
// the bytes gathered before it, so that a document of a few hundred kilobytes takes two calls
// and a copy of its small pieces only. Every kSyncStep written start on their way to the disk in
// the background while the rest is made. The replaced file's mode and owner are taken on that
// descriptor, and what is at the file is read once, when this is made. Sealed, the descriptor
// and the temporary pass to the completion (KMSealedTemporary), with the bytes when the writes
// were deferred: then large kept pieces (WriteShared) are taken by reference, not copied
// (KMDeferredBytes).
class KMReplacement : public KVReplacement {
public:
    static constexpr std::size_t kWriteStep = 256 * 1024;
    static constexpr std::size_t kDirectBytes = 64 * 1024;
    static constexpr std::size_t kSyncStep = 512 * 1024;

    // `folder` ends with "/". Reads what is at the file `name`; throws KVFileException when that
    // cannot be read.
    KMReplacement(std::string folder, const std::string& temporaryName, const std::string& name);
    ~KMReplacement() override;

    bool IsTargetLocked() const override;
    bool Create() override;
    void Write(std::string_view bytes) override;
    void WriteShared(std::string_view bytes, const std::shared_ptr<const void>& keeper) override;
    void DeferWrites() override;
    void Restart() override;
    Completion Seal() override;

private:
    // Writes both in order.
    void WriteOut(std::string_view first, std::string_view second);

    std::string mFolder;
    std::string mTemporary;
    std::string mTarget;
    // What is at the target (followed through links); mTargetExists false when nothing is.
    struct stat mTargetInfo {};
    bool mTargetExists = false;
    int mDescriptor = -1;
    bool mCreated = false;
    bool mReplaced = false;
    // Bytes not yet written: the saves' kept buffer while this lives (no allocation per save).
    std::string mGathered;
    // Every byte, once the writes are deferred (in the kept buffer, which mGathered then gave up).
    std::optional<KMDeferredBytes> mDeferred;
    std::unique_ptr<KMBackgroundSync> mSync;
    // Bytes written since the last background sync was asked for.
    std::size_t mUnsynced = 0;
};
