#pragma once
// Stream procedures: the one interface through which the engine document stream reaches whatever
// holds its bytes (a memory reference, an open file, or an object the application serves with a
// procedure of its own). The reader and writer never touch the holder directly, so a stream can
// live in memory, in a file or inside another stream alike.
//
// Every procedure answers an engine status (0 for success). A transfer either moves all the bytes
// asked for or fails and leaves the position unchanged: a short read or write is never success.

#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <cstdio>

namespace TextEngine {

// What a stream procedure is asked to do.
enum StreamVerb : std::int16_t {
    kStreamTransfer = 0,        // move *length bytes between the plain buffer `data` and the stream
    kStreamTransferMemory = 1,  // as kStreamTransfer, `data` is a memory reference of one-byte records
    kStreamGetSize = 2,         // store the stream's total size (int64) at `data`
    kStreamDone = 3,            // the caller is done with the stream
    kStreamEndAt = 4,           // (writing) the stream ends at *position
    kStreamGetObject = 5,       // store the underlying stream object (pointer) at `data`
};

// File statuses the built-in procedures answer (after MapFileError).
inline constexpr Status kFileDiskFull = -34;
inline constexpr Status kFileIOError = -36;
inline constexpr Status kFileNotOpen = -38;
inline constexpr Status kFilePositionError = -40;
inline constexpr Status kFileWriteProtected = -44;
inline constexpr Status kFilePermission = -54;

// data: plain buffer, memory reference (kStreamTransferMemory) or answer place (sizes, objects);
// position and length: in and out, in bytes; reference: the stream as the procedure knows it.
// The built-in procedures below are declared through this one signature.
using StreamProcedure = Status(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                               void* reference);
using StreamProc = StreamProcedure*;

// Procedures over a memory reference of one-byte records (the reference is the MemoryRef).
// Reading never passes the source's end: such a read fails with -39 before anything is allocated.
StreamProcedure MemoryReadProc;
// Writing inside the target overwrites (growing it when the bytes pass its end); writing at or past
// its end appends. kStreamEndAt cuts the target to *position bytes.
StreamProcedure MemoryWriteProc;

// Procedures over an open C file. File*Proc take a memory reference whose first record holds the
// std::FILE* (see NewFileStreamRef); Stdio*Proc take the std::FILE* itself. The file's own
// position is irrelevant: every transfer seeks to *position first.
StreamProcedure FileReadProc;
StreamProcedure FileWriteProc;
StreamProcedure StdioReadProc;
StreamProcedure StdioWriteProc;

// A memory reference of one record holding `file` (not owned: closing the file stays the caller's).
MemoryRef NewFileStreamRef(MemoryGlobals* globals, std::FILE* file);

// File primitives behind the procedures; each answers 0 or a mapped file status.
Status GetFileSize(std::FILE* file, std::int64_t* size);
Status SeekFile(std::FILE* file, std::int64_t position);
Status ReadFileBytes(std::FILE* file, void* bytes, std::int64_t length);         // all or -39 / error
Status WriteFileBytes(std::FILE* file, const void* bytes, std::int64_t length);  // all or -34 / -36
Status FlushFile(std::FILE* file);                                               // succeeds without effect

}  // namespace TextEngine
