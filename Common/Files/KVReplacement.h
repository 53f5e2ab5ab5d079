#pragma once
// KVReplacement: the new content of a file while it is written beside the file, for the safe save.

#include <functional>
#include <memory>
#include <string_view>

// Made by the folder (KVDirectoryImp::BeginReplacing) for one file of it: what is there now is read
// once when this is made; Create makes the temporary beside it, which takes the bytes (Write) or
// is written by a writer of its own through the folder's file of its name; Finish puts it in place of the
// file so that the data survives a power cut. Until Finish has done so, destroying this removes the temporary
// and leaves the file as it was. Failures throw KVFileException (KVDiskFullException when the
// disk is full).
class KVReplacement {
public:
    KVReplacement() = default;
    virtual ~KVReplacement() = default;
    KVReplacement(const KVReplacement&) = delete;
    KVReplacement& operator=(const KVReplacement&) = delete;

    // Whether the file to be replaced exists and is locked (read-only).
    virtual bool IsTargetLocked() const = 0;
    // Creates the empty temporary; false, with nothing made, when an entry of its name is there.
    virtual bool Create() = 0;
    // Appends bytes to the temporary (gathered: they may reach it only at Finish).
    virtual void Write(std::string_view bytes) = 0;
    // As Write, for bytes that stay as they are while `keeper` is held (may be null: valid during
    // the call only), so that deferred writes may take them by reference. This default copies.
    virtual void WriteShared(std::string_view bytes, const std::shared_ptr<const void>& /*keeper*/) {
        Write(bytes);
    }
    // From now on every byte is gathered and reaches the temporary only in Seal's completion (a
    // save whose completion runs on another thread leaves it the writes too).
    virtual void DeferWrites() = 0;
    // Drops every byte written so far: the content starts again from its first byte.
    virtual void Restart() = 0;
    // What is left of Finish once the content is complete: the temporary made durable, renamed
    // over the file and the rename made durable. Runs once, on any thread, and throws as Finish
    // does; let go of without a rename (unrun, or after a failure), it removes the temporary.
    using Completion = std::function<void()>;
    // Completes the content (the last bytes written, the replaced file's mode, owner and group
    // taken as far as the process may; with deferred writes all of that is the completion's) and
    // hands over the rest; this then holds nothing.
    virtual Completion Seal() = 0;
    // Seal and its completion at once.
    void Finish() { Seal()(); }
};
