#pragma once
// KVSafeSave: replaces a file with new content only once the content is completely written.

#include <functional>
#include <memory>
#include <string_view>

#include "Common/Files/KVPendingSave.h"
#include "Common/Files/KVReplacement.h"

class KVFile;
class KVFileSpec;

// The one safe save of the program. The writer fills a new file beside the target (created with
// O_EXCL under KVSaveTemporary's name; one a killed save left there is removed first), which then
// replaces the target by a rename; a link is followed (the linked file is replaced and the link
// stays) and the replaced file's mode, owner and group carry over as far as the process may. A
// link to nothing (or a loop of links) is refused with KVPathNotFoundException, and nothing is
// written. Any failure throws (KVFileException, or what the writer threw) and leaves no
// temporary behind and an existing target whole. Every save first waits for the saves that
// returned before their file was durable (KVSaveThread::Drain), so one never meets another's
// temporary.
class KVSafeSave {
public:
    using Writer = std::function<void(KVFile& temporary)>;

    // Throws KVFileLockedException for a locked target unless `replaceLocked`.
    static void Write(const KVFileSpec& target, const Writer& writer, bool replaceLocked = false);
    // Takes over the next bytes of the content; valid during the call only.
    using ByteSink = std::function<void(std::string_view bytes)>;
    // Makes the content in pieces: hands them to the sink in order.
    using Producer = std::function<void(const ByteSink& sink)>;

    // Writes the bytes, flushed, as the new content of the target.
    static void WriteBytes(const KVFileSpec& target, std::string_view bytes, bool replaceLocked = false);
    // The same for content the producer hands over in pieces, gathered into a few large writes
    // as they come (no text of the whole content is made). A producer that throws leaves the target as it
    // was.
    static void WritePieces(const KVFileSpec& target, const Producer& produce, bool replaceLocked = false);
    // Drops every byte handed to the sink so far: the content starts again from its first byte.
    using Restart = std::function<void()>;
    // Makes the content in pieces with a way to start over (a producer that hands bytes while it
    // is still deciding them).
    using RestartableProducer = std::function<void(const ByteSink& sink, const Restart& restart)>;
    // As WritePieces, for a producer that may start over.
    static void WriteAsMade(const KVFileSpec& target, const RestartableProducer& produce,
                            bool replaceLocked = false);
    // As WriteBytes and WriteAsMade, but only the content is made during the call (copied, so
    // that the caller may change what it was made of at once): its writes, the flush, the rename
    // and the folder's flush run on the save thread (KVSaveThread), and `finished` is called there
    // when they are done. A failure before the hand-over throws here, as for the
    // others; one after it (a full disk among them) is the pending save's (KVPendingSave::Wait),
    // with the target whole and the temporary removed.
    static std::shared_ptr<KVPendingSave> WriteBytesLater(const KVFileSpec& target, std::string_view bytes,
                                                          KVPendingSave::Finished finished = {});
    static std::shared_ptr<KVPendingSave> WriteAsMadeLater(const KVFileSpec& target,
                                                           const RestartableProducer& produce,
                                                           KVPendingSave::Finished finished = {});
    // Takes over the next bytes of the content with what keeps them: bytes made once and never
    // changed afterwards stay valid and as they are while `keeper` is held, on any thread; with a
    // null keeper they are valid during the call only.
    using SharedSink = std::function<void(std::string_view bytes, const std::shared_ptr<const void>& keeper)>;
    using SharingProducer = std::function<void(const SharedSink& sink)>;
    // As WriteBytesLater for content handed in pieces, the kept ones by reference: the call
    // copies only the pieces without a keeper (and small ones); the save thread writes the rest
    // from where they lie, holding their keepers until it is done.
    static std::shared_ptr<KVPendingSave> WriteSharedLater(const KVFileSpec& target,
                                                           const SharingProducer& produce,
                                                           KVPendingSave::Finished finished = {});
    // The file that `target` leads to through any chain of symbolic links (itself when no link).
    static KVFileSpec LinkedFile(const KVFileSpec& target);

private:
    // Fills the temporary made beside the target: by its bytes, or through its file.
    using Filler = std::function<void(KVReplacement& replacement, KVFile& temporary)>;
    // The road of every save: links followed, the lock checked, the temporary made and filled;
    // answers what puts it in the target's place.
    // When the temporary takes its bytes: as they are handed over, or all in the completion.
    enum class Writes { kAsHanded, kInCompletion };
    static KVReplacement::Completion Replace(const KVFileSpec& target, bool replaceLocked, const Filler& fill,
                                             Writes writes = Writes::kAsHanded);
    // The filler that hands the producer's bytes to the temporary.
    static Filler FillAsMade(const RestartableProducer& produce);
    // Hands the completion to the save thread.
    static std::shared_ptr<KVPendingSave> CompleteLater(KVReplacement::Completion completion,
                                                        KVPendingSave::Finished finished);
};
