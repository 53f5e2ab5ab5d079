/*
 * Runs an exporter as an incremental action under a cancellable progress runner and gives derived
 * exporters their way to the output stream. Export drives the steps, the steps send bytes through
 * Write, and EstimateOutput can enlarge the output once early on. ExportToBuffer adds a copy of
 * the finished bytes for exporters over a memory block.
 */
#include "Common/Document/KVExportObject.h"

#include <algorithm>

#include "Common/App/KVIncrementalActionRunner.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamIMP.h"
#include "Common/Strings/KVStringIDs.h"

KVExportObject::KVExportObject(std::unique_ptr<KVOStream> stream, const std::string& name, int fileKind)
    : mStream(std::move(stream)), mName(name), mFileKind(fileKind) {}

KVExportObject::~KVExportObject() = default;

KVExportObject::Result KVExportObject::Export() {
    const std::string message = KVStrings::Korvel::kExportProgressPrefix.GetString() + mName;
    {
        // The inner block destroys the runner before the cancel state is read below.
        KVIncrementalActionRunner runner(std::string(), message, this,
                                         KVIncrementalActionRunner::Cancel::kCancellable);
        runner.Run();
    }
    return IsCancelled() ? Result::kCancelled : Result::kFinished;
}

KVExportObject::Result KVExportObject::ExportToBuffer(const KVMemObject& block, std::string& bytes) {
    const Result result = Export();
    const int length = mStream ? mStream->GetSize() : 0;
    // The length comes from the stream, not the block. The copy is made after a cancelled run too,
    // so check the result before using the bytes.
    bytes.assign(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(length));
    return result;
}

void KVExportObject::EstimateOutput(std::int64_t done, std::int64_t total) {
    // A call that returns here leaves the one estimate unspent, so a first call with nothing done
    // does no harm. The test also keeps zero out of the divisions below.
    if (mEstimated || !mStream || done <= 0 || total <= done) return;
    mEstimated = true;
    const std::int64_t written = mStream->GetSize();
    // An eighth more, for a text that writes more towards its end than at its start; never more
    // than a guess should take at once.
    constexpr std::int64_t kMostGuessed = std::int64_t{1} << 28;
    // With 1000 bytes written after 10 of 100 units, this gives 10000 + 1250 = 11250. The cap also
    // keeps the value within int for the cast below.
    const std::int64_t estimate = std::min(written * total / done + written * total / done / 8, kMostGuessed);
    if (estimate > written) mStream->GetImp()->Reserve(static_cast<int>(estimate));
}

void KVExportObject::Write(std::string_view bytes) {
    // An empty view may hold a null data pointer, so it never reaches the stream.
    if (!bytes.empty()) mStream->WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
}
