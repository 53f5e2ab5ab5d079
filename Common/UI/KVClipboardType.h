#pragma once
// KVClipboardType: names one kind of data on a clipboard, and a four-character file type code.

#include <compare>
#include <cstdint>

#include "Common/Strings/KVString.h"

// A type identifier string (such as "public.utf8-plain-text", used as the MIME format name on
// Linux) together with a 32-bit four-character code. A type made from a string packs the code from
// its first four bytes, big-endian, missing bytes counting as 0; a type made from a code has an
// empty string. Equal types have the same string and code; types are ordered by code alone (the
// file-kind table keys its type-code map with that order).
class KVClipboardType {
public:
    // Stores the string and packs its code.
    explicit KVClipboardType(const KVString& typeString);
    // An empty string with the given code.
    explicit KVClipboardType(std::int32_t code);

    // The type string; for a type made from a code, the code in decimal ("30").
    KVString GetString() const;
    // The stored code when the string is empty, else the code packed from the string padded with
    // four blanks: "A" answers 0x41202020 where the constructor keeps 0x41000000.
    std::int32_t GetTypeCode() const;
    // The code as stored (packed with zero padding, or as given).
    std::int32_t GetStoredCode() const { return mCode; }
    bool HasTypeString() const { return !mTypeString.IsEmpty(); }

    // Packs the first four bytes of `text` big-endian; positions past its end count as 0.
    static std::int32_t PackCode(const KVString& text);

    // The plain-text type, "public.utf8-plain-text": KVClipboard::PutText puts under it, and the
    // platform maps it to the system's plain text (text/plain, UTF-8).
    static const KVClipboardType& GetPlainTextType();
    // The board-item type, "com.korvel.item.box": board items on the general clipboard; its string
    // also names the drag type of board items.
    static const KVClipboardType& GetBoardItemType();
    // The file-names type, "text/uri-list": dropped or pasted files, the data an int32 count and
    // each file-system path as a length-prefixed string (the platform reads only image files).
    static const KVClipboardType& GetFileNamesType();

    static constexpr const char* kPlainTextTypeString = "public.utf8-plain-text";
    static constexpr const char* kBoardItemTypeString = "com.korvel.item.box";
    static constexpr const char* kFileNamesTypeString = "text/uri-list";
    // The styled-text scrap of the texts, and the tags that travel beside a screenplay's scrap.
    static constexpr const char* kStyledTextTypeString = "com.korvel.scrap.folio";
    static constexpr const char* kTagsTypeString = "com.korvel.scrap.folio.tags";

    friend bool operator==(const KVClipboardType& a, const KVClipboardType& b) {
        return a.mCode == b.mCode && a.mTypeString == b.mTypeString;
    }
    // By code only (signed): two types with one code and different strings are equivalent.
    friend std::weak_ordering operator<=>(const KVClipboardType& a, const KVClipboardType& b) {
        return a.mCode <=> b.mCode;
    }
    // By code, then by string: a map keyed with it keeps apart the types that share a code (every
    // "com.korvel." type does), as data offered in several types needs.
    struct ByCodeAndString {
        bool operator()(const KVClipboardType& a, const KVClipboardType& b) const {
            if (a.mCode != b.mCode) return a.mCode < b.mCode;
            return a.mTypeString < b.mTypeString;
        }
    };

private:
    KVString mTypeString;
    std::int32_t mCode = 0;
};
