#pragma once
// KVFileKindTable: the process-wide table that maps file extensions to file kinds and file kinds
// to four-character type codes (and back). Built once on first use; extensions are compared
// exactly (lower case). Type codes are given here as their packed 32-bit value (the four bytes
// big-endian); KVFileSystemFactory offers the same lookups with KVClipboardType values.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KVFileKindTable {
public:
    // The one table, built on first use under a one-time guard.
    static const KVFileKindTable& Get();

    // The kind of an extension (without the dot); 30 when absent.
    int GetKind(const std::string& extension) const;
    // The extension of a kind; "" when absent.
    std::string GetExtension(int kind) const;
    // Whether the kind has a type code, and its four-character text.
    bool HasTypeCode(int kind) const;
    std::string GetTypeCodeText(int kind) const;  // "" when absent
    // The packed type code of a kind; 30 when absent.
    std::int32_t GetTypeCode(int kind) const;
    // The kind of a packed type code; 30 when absent.
    int GetKindForTypeCode(std::int32_t code) const;

    // Packs up to four bytes big-endian (missing bytes count as 0).
    static std::int32_t PackCode(const std::string& text);
    // The kind of a file name or path: the text after the last dot, lower-cased, looked up;
    // 30 when there is no dot or the text after it holds a path separator.
    int GetKindOfPath(const std::string& path) const;

    // The image extensions, in order: "gif", "jpg", "jpeg", "png".
    static const std::vector<std::string>& GetImageExtensions();

private:
    KVFileKindTable();

    std::map<std::string, int> mKindOfExtension;
    std::map<int, std::string> mExtensionOfKind;
    std::map<int, std::string> mTypeCodeOfKind;
    std::map<std::int32_t, int> mKindOfTypeCode;
};
