#include "Common/Streams/KVOTextStream.h"

#include <charconv>
#include <cstring>

#include "Common/Strings/KVString.h"

KVOTextStream::KVOTextStream(KVMemObject& block) : KVOStream(block) {
    Reset();
}

KVOTextStream::KVOTextStream(KVFileStream& file) : KVOStream(file) {
    Reset();
}

KVOStream& KVOTextStream::operator<<(char value) {
    WriteBytes(&value, 1);
    return *this;
}

KVOStream& KVOTextStream::operator<<(std::int16_t value) {
    return *this << static_cast<std::int32_t>(value);
}

KVOStream& KVOTextStream::operator<<(std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    WriteBytes(digits, static_cast<int>(result.ptr - digits));
    return *this;
}

KVOStream& KVOTextStream::operator<<(const std::string& value) {
    WriteBytes(value.data(), static_cast<int>(value.size()));
    return *this;
}

KVOStream& KVOTextStream::WriteString(const KVString& value) {
    return *this << value.StdString();
}

KVOStream& KVOTextStream::operator<<(const char* text) {
    if (text) WriteBytes(text, static_cast<int>(std::strlen(text)));
    return *this;
}

void KVOTextStream::WriteLine(const std::string& text, bool lineFeed) {
    *this << text;
    const char ending[2] = {'\r', '\n'};
    WriteBytes(ending, lineFeed ? 2 : 1);
}
