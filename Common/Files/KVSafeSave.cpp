#include "Common/Files/KVSafeSave.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVReplacement.h"
#include "Common/Files/KVSaveTemporary.h"
#include "Common/Files/KVSaveThread.h"

namespace {

// More links in a chain than this are a loop (the system's own limit is about as many).
constexpr int kMaxLinkHops = 40;

// The file a chain of links from `spec` leads to, and how many links were followed.
struct LinkedTarget {
    KVFileSpec file;
    int hops = 0;
};

LinkedTarget FollowLinks(const KVFileSpec& spec) {
    namespace fs = std::filesystem;
    fs::path path(spec.GetPath());
    std::error_code error;
    int hops = 0;
    for (; hops < kMaxLinkHops && fs::is_symlink(path, error); ++hops) {
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        path = (next.is_absolute() ? next : path.parent_path() / next).lexically_normal();
    }
    return hops == 0 ? LinkedTarget{spec, 0} : LinkedTarget{KVFileSpec(path.string()), hops};
}

// The temporary beside the target, made afresh: one a killed save left is removed first.
void CreateTemporary(KVReplacement& replacement, const KVFileSpec& target) {
    if (replacement.Create()) return;
    KVSaveTemporary::RemoveLeftOver(target.GetPath());
    if (!replacement.Create()) throw KVFileException(static_cast<std::int32_t>(EEXIST));
}

}  // namespace

KVFileSpec KVSafeSave::LinkedFile(const KVFileSpec& spec) {
    return FollowLinks(spec).file;
}

void KVSafeSave::Write(const KVFileSpec& spec, const Writer& writer, bool replaceLocked) {
    Replace(spec, replaceLocked, [&writer](KVReplacement&, KVFile& temporary) { writer(temporary); })();
}

KVReplacement::Completion KVSafeSave::Replace(const KVFileSpec& spec, bool replaceLocked, const Filler& fill,
                                              Writes writes) {
    KVSaveThread::Drain();
    const LinkedTarget linked = FollowLinks(spec);
    const KVFileSpec& target = linked.file;
    // A link is followed only to a file that is there: a link to nothing (or a loop of links)
    // would have the save create a file wherever the link points.
    if (linked.hops > 0) {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(target.GetPath(), error);
        if (!fs::exists(status) || fs::is_symlink(status))
            throw KVPathNotFoundException("\"" + spec.GetPath() + "\" is a link to \"" + target.GetPath() +
                                          "\", which leads to no file");
    }
    KVDirectory directory(target.GetDirectorySpec());
    // The data goes to a file beside the target first, so that a failed write never replaces a
    // good file with a partial one; the replacement removes it unless it took the target's place.
    const std::string name = target.GetFileName();
    const std::string temporaryName = KVSaveTemporary::NameFor(name);
    const std::unique_ptr<KVReplacement> replacement = directory.BeginReplacing(temporaryName, name);
    if (!replaceLocked && replacement->IsTargetLocked()) throw KVFileLockedException();
    CreateTemporary(*replacement, target);
    if (writes == Writes::kInCompletion) replacement->DeferWrites();
    KVFile temporary = directory.GetFile(temporaryName);
    fill(*replacement, temporary);
    return replacement->Seal();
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
    Replace(target, replaceLocked, FillAsMade(produce))();
}

KVSafeSave::Filler KVSafeSave::FillAsMade(const RestartableProducer& produce) {
    return [&produce](KVReplacement& replacement, KVFile&) {
        produce([&replacement](std::string_view bytes) { replacement.Write(bytes); },
                [&replacement] { replacement.Restart(); });
    };
}

std::shared_ptr<KVPendingSave> KVSafeSave::WriteBytesLater(const KVFileSpec& target, std::string_view bytes,
                                                           KVPendingSave::Finished finished) {
    return WriteAsMadeLater(
        target, [bytes](const ByteSink& sink, const Restart&) { sink(bytes); }, std::move(finished));
}

std::shared_ptr<KVPendingSave> KVSafeSave::WriteAsMadeLater(const KVFileSpec& target,
                                                            const RestartableProducer& produce,
                                                            KVPendingSave::Finished finished) {
    return CompleteLater(Replace(target, false, FillAsMade(produce), Writes::kInCompletion),
                         std::move(finished));
}

std::shared_ptr<KVPendingSave> KVSafeSave::WriteSharedLater(const KVFileSpec& target,
                                                            const SharingProducer& produce,
                                                            KVPendingSave::Finished finished) {
    const Filler fill = [&produce](KVReplacement& replacement, KVFile&) {
        produce([&replacement](std::string_view bytes, const std::shared_ptr<const void>& keeper) {
            replacement.WriteShared(bytes, keeper);
        });
    };
    return CompleteLater(Replace(target, false, fill, Writes::kInCompletion), std::move(finished));
}

std::shared_ptr<KVPendingSave> KVSafeSave::CompleteLater(KVReplacement::Completion completion,
                                                         KVPendingSave::Finished finished) {
    auto pending = std::make_shared<KVPendingSave>(std::move(finished));
    KVSaveThread::Post(
        [pending, completion = std::move(completion)]() mutable { pending->Complete(std::move(completion)); },
        KVSaveThread::Kind::kSave);
    return pending;
}
