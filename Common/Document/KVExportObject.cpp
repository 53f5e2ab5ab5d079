#include "Common/Document/KVExportObject.h"

#include "Common/App/KVIncrementalActionRunner.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringIDs.h"

KVExportObject::KVExportObject(std::unique_ptr<KVOStream> stream, const std::string& name, int fileKind)
    : mStream(std::move(stream)), mName(name), mFileKind(fileKind) {}

KVExportObject::~KVExportObject() = default;

KVExportObject::Result KVExportObject::Export() {
    const std::string message = KVStrings::Korvel::kExportProgressPrefix.GetString() + mName;
    {
        KVIncrementalActionRunner runner(std::string(), message, this,
                                         KVIncrementalActionRunner::Cancel::kCancellable);
        runner.Run();
    }
    return IsCancelled() ? Result::kCancelled : Result::kFinished;
}

KVExportObject::Result KVExportObject::ExportToBuffer(const KVMemObject& block, std::string& bytes) {
    const Result result = Export();
    const int length = mStream ? mStream->GetSize() : 0;
    bytes.assign(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(length));
    return result;
}

void KVExportObject::Write(std::string_view bytes) {
    if (!bytes.empty()) mStream->WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
}
