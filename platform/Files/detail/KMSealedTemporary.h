#pragma once
// KMSealedTemporary: a save's temporary whose content is complete, from then to its rename.

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/Files/detail/KMDeferredBytes.h"

class KMBackgroundSync;

// Owns the temporary's descriptor and the file itself: Complete makes the content durable,
// renames the temporary over the target and makes the rename durable; destroyed without that
// rename (never completed, or failed on the way), it closes the descriptor and removes the
// temporary, so a failure leaves the target as it was. A background sync still under way is
// waited for by the completion, not by the save that sealed it; deferred writes are made by the
// completion. Completed on any one thread.
class KMSealedTemporary {
public:
    // The folder (ending with "/") and the full paths of the temporary and of the target.
    struct Paths {
        std::string folder;
        std::string temporary;
        std::string target;
    };
    // What the flush must make durable: the data and what reading it back needs, or the
    // metadata as well (when the temporary's mode or owner was changed: a power cut must not
    // leave a private file readable by others).
    enum class Flush { kData, kDataAndMetadata };

    // What is left to do before the flush.
    struct Rest {
        // Bytes still to write (deferred writes; none when the writes were made), then the mode,
        // owner and group to take.
        std::optional<KMDeferredBytes> unwritten;
        std::optional<struct stat> modeFrom;
        // What the flush must make durable when no mode is left to take.
        Flush flush = Flush::kData;
        // The background sync of the data written, or null.
        std::unique_ptr<KMBackgroundSync> sync;
    };

    // `replacesRegular`: the target is a regular file now (held open across the rename, so its
    // blocks are freed off the completing thread).
    KMSealedTemporary(int descriptor, Paths paths, bool replacesRegular, Rest rest);
    ~KMSealedTemporary();
    KMSealedTemporary(const KMSealedTemporary&) = delete;
    KMSealedTemporary& operator=(const KMSealedTemporary&) = delete;

    // Throws KVFileException (KVDiskFullException for a full disk); once only.
    void Complete();

private:
    int mDescriptor;
    Paths mPaths;
    bool mReplacesRegular;
    Rest mRest;
    bool mReplaced = false;
};
