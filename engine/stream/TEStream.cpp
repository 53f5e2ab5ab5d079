#include "engine/stream/TEStream.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"

#include <cstring>

namespace TextEngine {
namespace {

constexpr std::int64_t kMaxRecordLength = 0xFFFFFFFFLL;
constexpr std::int64_t kZeroExtra[2] = {0, 0};

void FormatDigits(char* out, std::uint32_t value, int digits) {
    bool started = true;
    if (digits == 8) {
        out += FormatHex16(out, static_cast<std::uint16_t>(value >> 16), &started);
    }
    FormatHex16(out, static_cast<std::uint16_t>(value), &started);
}

// Fixed-width upper-case hexadecimal; false when a character is not a digit.
bool ParseFixedHex(const std::uint8_t* characters, int digits, std::uint32_t* value) {
    std::uint32_t result = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexDigitValue(characters[i]);
        if (digit < 0) return false;
        result = (result << 4) | static_cast<std::uint32_t>(digit);
    }
    *value = result;
    return true;
}

// True when the key's record in the engine's current table carries an application write handler.
bool HasApplicationWriter(MemoryRef document, std::int16_t key) {
    if (document == nullptr) return false;
    MemoryLock lock(document);
    MemoryRef table = lock.As<Document>()->globals->streamHandlers;
    KeyHandler* record = FindKeyHandler(table, key, nullptr);
    if (record == nullptr) return false;
    const bool application = (record->flags & kDefaultWriteHandler) == 0;
    UnlockMemory(table);
    return application;
}

// Installs a private handler table as the engine's for a scope.
class TableInstall {
public:
    TableInstall(EngineGlobals* globals, MemoryRef table)
        : mGlobals(globals), mSaved(globals->streamHandlers), mInstalled(table != nullptr) {
        if (mInstalled) globals->streamHandlers = table;
    }
    ~TableInstall() {
        if (mInstalled) mGlobals->streamHandlers = mSaved;
    }
    TableInstall(const TableInstall&) = delete;
    TableInstall& operator=(const TableInstall&) = delete;

private:
    EngineGlobals* mGlobals;
    MemoryRef mSaved;
    bool mInstalled;
};

Status WriteRecordData(MemoryRef document, std::int16_t key, MemoryRef output, std::int64_t parameter,
                       StreamProc headerProc, StreamProc dataProc, std::int64_t* position, void* reference) {
    MemoryLock lock(output);
    return WriteKeyRecord(document, key, lock.Data(), GetRecordCount(output), parameter, headerProc, dataProc,
                          position, reference);
}

}  // namespace

void FormatKeyHeader(char out[20], std::int16_t key, std::int64_t length, std::int64_t parameter) {
    FormatDigits(out, static_cast<std::uint16_t>(key), 4);
    FormatDigits(out + 4, static_cast<std::uint32_t>(length), 8);
    FormatDigits(out + 12, static_cast<std::uint32_t>(parameter), 8);
}

Status ParseKeyHeader(const std::uint8_t characters[20], KeyHeader* header) {
    std::uint32_t key = 0;
    std::uint32_t length = 0;
    std::uint32_t parameter = 0;
    if (!ParseFixedHex(characters, 4, &key) || !ParseFixedHex(characters + 4, 8, &length) ||
        !ParseFixedHex(characters + 12, 8, &parameter)) {
        return kNotEngineStream;
    }
    header->key = static_cast<std::int16_t>(static_cast<std::uint16_t>(key));
    header->length = length;
    header->parameter = static_cast<std::int32_t>(parameter);
    return kNoFailure;
}

Status ReadKeyHeader(StreamProc proc, std::int64_t* position, void* reference, std::int16_t* key,
                     std::int64_t* length, std::int64_t* parameter) {
    if (proc == nullptr) proc = &FileReadProc;
    std::uint8_t characters[kKeyHeaderSize];
    const std::int64_t start = *position;
    std::int64_t count = kKeyHeaderSize;
    if (Status status = proc(characters, kStreamTransfer, position, &count, reference); status != kNoFailure)
        return status;
    // A procedure that moved fewer bytes than asked has not read a header.
    if (*position != start + kKeyHeaderSize) return kEndOfFile;
    KeyHeader header;
    if (Status status = ParseKeyHeader(characters, &header); status != kNoFailure) return status;
    *key = header.key;
    *length = header.length;
    *parameter = header.parameter;
    return kNoFailure;
}

Status GetStreamSize(StreamProc proc, void* reference, std::int64_t* size) {
    if (proc == nullptr) proc = &FileReadProc;
    std::int64_t position = 0;
    std::int64_t length = 0;
    return proc(size, kStreamGetSize, &position, &length, reference);
}

Status ReadKeyRecord(StreamProc proc, void* reference, std::int64_t streamSize, std::int64_t* position,
                     KeyHeader* header, MemoryRef data) {
    if (proc == nullptr) proc = &FileReadProc;
    if (*position < 0 || streamSize - *position < kKeyHeaderSize) return kEndOfFile;
    if (Status status =
            ReadKeyHeader(proc, position, reference, &header->key, &header->length, &header->parameter);
        status != kNoFailure) {
        return status;
    }
    if (header->length > streamSize - *position) return kEndOfFile;
    if (data == nullptr) {
        *position += header->length;
        return kNoFailure;
    }
    std::int64_t at = *position;
    std::int64_t count = header->length;
    if (Status status = proc(data, kStreamTransferMemory, &at, &count, reference); status != kNoFailure)
        return status;
    if (at != *position + header->length) return kEndOfFile;
    *position = at;
    return kNoFailure;
}

Status IsEngineStream(void* reference, StreamProc proc, std::int64_t position) {
    if (proc == nullptr) proc = &FileReadProc;
    std::uint8_t bytes[kKeyHeaderSize + kSignatureDataLength] = {};
    std::int64_t at = position;
    std::int64_t count = sizeof(bytes);
    const Status status = proc(bytes, kStreamTransfer, &at, &count, reference);
    std::int64_t none = 0;
    proc(nullptr, kStreamDone, &at, &none, reference);
    if (status != kNoFailure) return status;
    if (at != position + static_cast<std::int64_t>(sizeof(bytes))) return kEndOfFile;  // a short read
    const bool prefix = std::memcmp(bytes, kSignaturePrefix, sizeof(kSignaturePrefix) - 1) == 0;
    const bool data = std::memcmp(bytes + kKeyHeaderSize, kSignatureData, sizeof(kSignatureData)) == 0;
    return prefix && data ? kNoFailure : kNotEngineStream;
}

Status WriteKeyRecord(MemoryRef document, std::int16_t key, const void* data, std::int64_t length,
                      std::int64_t parameter, StreamProc headerProc, StreamProc dataProc,
                      std::int64_t* position, void* reference) {
    if (length == 0) return kNoFailure;
    if (length < 0 || length > kMaxRecordLength) return kFileIOError;
    if (headerProc == nullptr) headerProc = &FileWriteProc;
    if (dataProc == nullptr) dataProc = &FileWriteProc;
    char header[kKeyHeaderSize];
    FormatKeyHeader(header, key, length, parameter);
    const std::int64_t headerAt = *position;
    std::int64_t count = kKeyHeaderSize;
    if (Status status = headerProc(header, kStreamTransfer, position, &count, reference);
        status != kNoFailure)
        return status;
    if (*position != headerAt + kKeyHeaderSize) return kFileIOError;
    const std::int64_t dataAt = *position;
    count = length;
    if (Status status = dataProc(const_cast<void*>(data), kStreamTransfer, position, &count, reference);
        status != kNoFailure) {
        return status;
    }
    const std::int64_t written = *position - dataAt;
    // A record cut short (a full disk, a failing peer) must not pass for a whole one.
    if (written < length || written > kMaxRecordLength) return kFileIOError;
    if (written > length) {
        FormatKeyHeader(header, key, written, parameter);
        std::int64_t at = headerAt;
        count = kKeyHeaderSize;
        if (Status status = headerProc(header, kStreamTransfer, &at, &count, reference); status != kNoFailure)
            return status;
    }
    return HasApplicationWriter(document, key) ? kStreamApplicationKey : kNoFailure;
}

Status WriteKey(Document* doc, MemoryRef table, const KeyHandler& handler, MemoryRef output,
                std::int64_t parameter, StreamProc proc, std::int64_t* position, void* reference, void* extra,
                std::int64_t* lengthOut) {
    TableInstall install(doc->globals, table);
    *lengthOut = 0;
    StreamProc dataProc = proc ? proc : handler.writeProc;
    void* handlerExtra = extra ? extra : const_cast<std::int64_t*>(kZeroExtra);
    Status result = kNoFailure;
    for (;;) {
        SetRecordCount(output, 0);
        std::int64_t length = 0;
        const std::int16_t done =
            handler.write ? handler.write(doc, handler.key, output, &parameter, handlerExtra, &length) : 1;
        *lengthOut += length;
        if (GetRecordCount(output) > 0) {
            const Status status = WriteRecordData(doc->self, handler.key, output, parameter, proc, dataProc,
                                                  position, reference);
            if (status != kNoFailure)
                result = ReportStreamStatus(doc, nullptr, status, StreamSide::kWrite, output);
        }
        if (result != kNoFailure || done != 0) break;
    }
    return result;
}

Status WriteSignatureKey(Document* doc, MemoryRef output, StreamProc proc, std::int64_t* position,
                         void* reference) {
    KeyHandler handler;
    InitKeyHandler(&handler, kSignatureKey);
    std::int64_t length = 0;
    return WriteKey(doc, nullptr, handler, output, 0, proc, position, reference, nullptr, &length);
}

Status WriteEndKey(MemoryRef document, std::int64_t* position, StreamProc proc, void* reference) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryGlobals* memory = doc->globals->memory;
    MemoryRef output = nullptr;
    Status result = kNoFailure;
    const Status failure = Protect(memory, [&] {
        output = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
        KeyHandler handler;
        InitKeyHandler(&handler, kEndKey);
        std::int64_t length = 0;
        result = WriteKey(doc, nullptr, handler, output, 0, proc, position, reference, nullptr, &length);
    });
    DisposeMemoryIfAny(output);
    return failure != kNoFailure ? failure : result;
}

}  // namespace TextEngine
