#include "Common/Files/KVSafeSave.h"

#include <filesystem>
#include <system_error>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKind.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSpecImp.h"
#include "Common/Files/KVSaveTemporary.h"
#include "Common/Streams/KVFileStream.h"

namespace {

// More links in a chain than this are a loop (the system's own limit is about as many).
constexpr int kMaxLinkHops = 40;

bool IsLink(const KVFileSpec& spec) {
    std::error_code error;
    return std::filesystem::is_symlink(spec.GetPath(), error);
}

}  // namespace

KVFileSpec KVSafeSave::LinkedFile(const KVFileSpec& spec) {
    namespace fs = std::filesystem;
    fs::path path(spec.GetPath());
    std::error_code error;
    int hops = 0;
    for (; hops < kMaxLinkHops && fs::is_symlink(path, error); ++hops) {
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        path = (next.is_absolute() ? next : path.parent_path() / next).lexically_normal();
    }
    return hops == 0 ? spec : KVFileSpec(path.string());
}

bool KVSafeSave::IsLockedFile(const KVFileSpec& spec) {
    return spec.Exists() && spec.GetImp()->IsLocked();
}

void KVSafeSave::Write(const KVFileSpec& spec, const Writer& writer, bool replaceLocked) {
    Replace(spec, writer, replaceLocked, KVTemporaryContent::kNotFlushed);
}

void KVSafeSave::Replace(const KVFileSpec& spec, const Writer& writer, bool replaceLocked,
                         KVTemporaryContent written) {
    const KVFileSpec target = LinkedFile(spec);
    // A link is followed only to a file that is there: a link to nothing (or a loop of links)
    // would have the save create a file wherever the link points.
    if (IsLink(spec)) {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(target.GetPath(), error);
        if (!fs::exists(status) || fs::is_symlink(status))
            throw KVPathNotFoundException("\"" + spec.GetPath() + "\" is a link to \"" + target.GetPath() +
                                          "\", which leads to no file");
    }
    if (!replaceLocked && IsLockedFile(target)) throw KVFileLockedException();
    KVDirectory directory(target.GetDirectorySpec());
    // The data goes to a file beside the target first, so that a failed write never replaces a
    // good file with a partial one.
    const std::string name = target.GetFileName();
    const std::string temporaryName = KVSaveTemporary::NameFor(name);
    const std::filesystem::path folder(directory.GetPath());
    KVSaveTemporary::RemoveLeftOver(target.GetPath());
    std::error_code ignored;
    try {
        KVFile temporary = directory.CreateFile(temporaryName, KVFileKind::kDocument);
        writer(temporary);
        directory.ReplaceFile(temporaryName, name, written);
    } catch (...) {
        std::filesystem::remove(folder / temporaryName, ignored);
        throw;
    }
}

void KVSafeSave::WriteBytes(const KVFileSpec& target, std::string_view bytes, bool replaceLocked) {
    WritePieces(
        target, [bytes](const ByteSink& sink) { sink(bytes); }, replaceLocked);
}

void KVSafeSave::WritePieces(const KVFileSpec& target, const Producer& produce, bool replaceLocked) {
    WriteAsMade(
        target, [&produce](const ByteSink& sink, const Restart&) { produce(sink); }, replaceLocked);
}

void KVSafeSave::WriteAsMade(const KVFileSpec& target, const RestartableProducer& produce,
                             bool replaceLocked) {
    Replace(
        target,
        [&produce](KVFile& file) {
            KVFileStream stream(file, KVFileStream::kWrite);
            if (stream.GetStatus() != 0) throw KVFileException(stream.GetStatus());
            // A large content is on its way to the disk while the rest is made: the final flush
            // waits for its tail only.
            stream.SyncInBackground();
            produce(
                [&stream](std::string_view bytes) {
                    if (!bytes.empty()) stream.Write(bytes.data(), static_cast<int>(bytes.size()));
                },
                [&stream] {
                    stream.SetLength(0);
                    stream.SetPosition(0);
                });
            // The destructor cannot report a failed final write: flush here so a failure is seen.
            // The flush reaches the disk, so the replacing need not flush the file again.
            stream.Flush();
        },
        replaceLocked, KVTemporaryContent::kFlushed);
}
