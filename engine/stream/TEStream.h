#pragma once
// Record framing of the engine document stream. A stream is a sequence of records without gaps:
// a 20-character header (key as 4 upper-case hexadecimal digits in two's complement, data length
// as 8, parameter as 8) followed by `length` data bytes holding the record's items
// (TEStreamItems.h). The first record is the signature (key -1, length 6, the value 0x77AA), the
// last the end record (key -2, the same data). Readers skip keys they have no handler for.
//
// Reading checks every header before it is used: non-hexadecimal digits are a damaged stream
// (769), a length that passes the stream's end is its end (-39), and nothing is allocated for a
// record before its length has been checked.

#include "engine/memory/TEMemory.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEStreamItems.h"
#include "engine/stream/TEStreamProcs.h"

#include <cstdint>

namespace TextEngine {

struct Document;

inline constexpr std::int16_t kSignatureKey = -1;
inline constexpr std::int16_t kEndKey = -2;
inline constexpr std::int64_t kStreamFormatVersion = 0x30001;
inline constexpr std::int64_t kStreamSignatureValue = 0x77AA;
inline constexpr std::int64_t kKeyHeaderSize = 20;
inline constexpr std::int64_t kSignatureDataLength = 6;
inline constexpr char kSignaturePrefix[] = "FFFF00000006";  // the first 12 characters of every stream
inline constexpr std::uint8_t kSignatureData[6] = {0x01, '7', '7', 'A', 'A', 0x03};

// One record header as read or written.
struct KeyHeader {
    std::int16_t key = 0;
    std::int64_t length = 0;     // data bytes after the header (0 to 0xFFFFFFFF)
    std::int64_t parameter = 0;  // 32 bits, sign-extended
};

// The 20 header characters for the values (the length must fit 32 bits; the parameter's low 32
// bits are written).
void FormatKeyHeader(char out[20], std::int16_t key, std::int64_t length, std::int64_t parameter);
// Parses 20 header characters; 769 when any is not an upper-case hexadecimal digit.
Status ParseKeyHeader(const std::uint8_t characters[20], KeyHeader* header);

// Reads the 20 header bytes at *position (advancing it) and parses them. Answers the procedure's
// status or 769 for a damaged header.
Status ReadKeyHeader(StreamProc proc, std::int64_t* position, void* reference, std::int16_t* key,
                     std::int64_t* length, std::int64_t* parameter);
// The stream's size in bytes (verb 2).
Status GetStreamSize(StreamProc proc, void* reference, std::int64_t* size);
// Reads one record: its header at *position and its data into `data` (one-byte records; null skips
// the data). The length is checked against `streamSize` first: -39 when it passes the end, before
// anything is allocated. *position ends after the record.
Status ReadKeyRecord(StreamProc proc, void* reference, std::int64_t streamSize, std::int64_t* position,
                     KeyHeader* header, MemoryRef data);

// 0 when the 26 bytes at `position` are a signature record ("FFFF00000006", the parameter, then
// 0x01 "77AA" 0x03); otherwise 769, or the procedure's status. Tells the procedure verb 3 and does
// not move any caller's position.
Status IsEngineStream(void* reference, StreamProc proc, std::int64_t position);

// Writes one record: nothing for length 0; otherwise the header with headerProc, then the data with
// dataProc (each defaulting to FileWriteProc). A data procedure that moves the position by fewer
// bytes than asked fails the record (-36); one that moves it further gets the header rewritten with
// the length actually written. Answers 0, a procedure's status, or 1028 when the key's record in
// the engine's current handler table has an application write handler.
Status WriteKeyRecord(MemoryRef document, std::int16_t key, const void* data, std::int64_t length,
                      std::int64_t parameter, StreamProc headerProc, StreamProc dataProc,
                      std::int64_t* position, void* reference);

// Runs the write handler of `handler` (with `table`, when given, installed as the engine's handler
// table for the call) and writes each record it produces until the handler is done or a status
// survives the status key. *lengthOut gets the handlers' sizes (progress). `extra` may be null.
Status WriteKey(Document* doc, MemoryRef table, const KeyHandler& handler, MemoryRef output,
                std::int64_t parameter, StreamProc proc, std::int64_t* position, void* reference, void* extra,
                std::int64_t* lengthOut);
// The signature record (key -1) and the end record (key -2), with the default handler record.
Status WriteSignatureKey(Document* doc, MemoryRef output, StreamProc proc, std::int64_t* position,
                         void* reference);
Status WriteEndKey(MemoryRef document, std::int64_t* position, StreamProc proc, void* reference);

}  // namespace TextEngine
