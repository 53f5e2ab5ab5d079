/*
 * Maps file extensions and four-character type codes to kind numbers and back. The constructor
 * spreads one static list of rows over four maps, and the lookups only read them. A failed lookup
 * answers kUnknown where a number is expected and an empty string where text is. Paths enter
 * through GetKindOfPath, which cuts out and lower-cases the extension before the lookup.
 */
#include "Common/Files/KVFileKindTable.h"

#include <algorithm>

#include "Common/Files/KVFileKind.h"

namespace {

// One row of the table: a kind with its extensions (the first is the kind's own) and its type
// code ("" for none). `codeFindsKind` is false where the code is answered for the kind but a
// lookup of the code does not lead back to it.
struct KindRow {
    int kind;
    // May be empty, as for kind 7, which is then reachable by its type code only.
    std::vector<const char*> extensions;
    const char* typeCode;
    bool codeFindsKind;
};

const std::vector<KindRow>& Rows() {
    // The position of a row is not its kind: the numbers 8, 17, 24 and 25 are left out, and
    // kUnknown and kDirectory have no row either. Lookups by these kinds fail.
    static const std::vector<KindRow> rows = {
        {0, {"kvav"}, "KVav", false},
        {1, {"kvavt"}, "KVat", false},
        {2, {"xav"}, "XVpG", true},
        {3, {"xavt"}, "XTpG", true},
        {4, {"av"}, "AVpG", true},
        {5, {"kvr"}, "KVpG", true},
        {6, {"kvx"}, "", true},
        {7, {}, "KVSc", true},
        {9, {"kvxt"}, "", true},
        {10, {"kvt"}, "sDpG", true},
        {11, {"key"}, "KEY ", true},
        {12, {"kth"}, "KTH ", true},
        {13, {"kvict"}, "DICT", true},
        {14, {"phn"}, "PHON", true},
        {15, {"lex"}, "LEX ", true},
        {16, {"kvdct"}, "UDCT", true},
        {18, {"ths"}, "THES", true},
        {19, {"fcf"}, "FCF2", true},
        {20, {"rtf"}, "RTF ", true},
        {21, {"txt"}, "TEXT", true},
        {22, {"html"}, "MSIE", true},
        {23, {"pdf"}, "PDF ", true},
        {26, {"suit"}, "FFIL", true},
        {27, {"gif"}, "GIF ", true},
        {28, {"jpg", "jpeg"}, "JPG ", true},
        {29, {"png"}, "PNG ", true},
    };
    return rows;
}

}  // namespace

KVFileKindTable::KVFileKindTable() {
    for (const KindRow& row : Rows()) {
        // Each extension leads to the kind, but only the first leads back: "jpg" and "jpeg" both
        // give 28, while 28 gives "jpg".
        for (const char* extension : row.extensions) mKindOfExtension.emplace(extension, row.kind);
        if (!row.extensions.empty()) mExtensionOfKind.emplace(row.kind, row.extensions.front());
        const std::string code = row.typeCode;
        // Kinds 6 and 9 stop here and enter neither code map, so HasTypeCode is false for them.
        if (code.empty()) continue;
        mTypeCodeOfKind.emplace(row.kind, code);
        // Kinds 0 and 1 are left out: kind 0 answers "KVav", but looking up that code gives
        // kUnknown.
        if (row.codeFindsKind) mKindOfTypeCode.emplace(PackCode(code), row.kind);
    }
}

const KVFileKindTable& KVFileKindTable::Get() {
    static const KVFileKindTable table;  // thread-safe one-time initialisation
    return table;
}

// The extension must come without its dot and in lower case: "png" gives 29, "PNG" gives 30.
int KVFileKindTable::GetKind(const std::string& extension) const {
    auto it = mKindOfExtension.find(extension);
    return it == mKindOfExtension.end() ? KVFileKind::kUnknown : it->second;
}

std::string KVFileKindTable::GetExtension(int kind) const {
    auto it = mExtensionOfKind.find(kind);
    return it == mExtensionOfKind.end() ? std::string() : it->second;
}

bool KVFileKindTable::HasTypeCode(int kind) const {
    return mTypeCodeOfKind.count(kind) != 0;
}

std::string KVFileKindTable::GetTypeCodeText(int kind) const {
    auto it = mTypeCodeOfKind.find(kind);
    return it == mTypeCodeOfKind.end() ? std::string() : it->second;
}

// The 30 of a failed lookup is not a packed code, and no code in the table packs to it;
// HasTypeCode tells beforehand whether there is one.
std::int32_t KVFileKindTable::GetTypeCode(int kind) const {
    auto it = mTypeCodeOfKind.find(kind);
    return it == mTypeCodeOfKind.end() ? KVFileKind::kUnknown : PackCode(it->second);
}

int KVFileKindTable::GetKindForTypeCode(std::int32_t code) const {
    auto it = mKindOfTypeCode.find(code);
    return it == mKindOfTypeCode.end() ? KVFileKind::kUnknown : it->second;
}

// Puts the first character in the highest byte, whatever the machine's byte order: "TEXT" (0x54,
// 0x45, 0x58, 0x54) becomes 0x54455854. Shorter text is filled up with zero bytes, and characters
// after the fourth are ignored.
std::int32_t KVFileKindTable::PackCode(const std::string& text) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast to unsigned char keeps a byte above 0x7F from being sign-extended over the
        // other bytes.
        const std::uint32_t byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        code |= byte << (8 * (3 - i));
    }
    return static_cast<std::int32_t>(code);
}

// Only what follows the last dot counts: "a/Notes.TXT" gives "txt" and so 21, while "x.tar.gz"
// gives "gz", which has no row, and so 30. A path ending in a dot leaves an empty extension, which
// has no row either.
int KVFileKindTable::GetKindOfPath(const std::string& path) const {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return KVFileKind::kUnknown;
    std::string extension = path.substr(dot + 1);
    // A separator after the last dot means that the dot belongs to a folder, as in "v1.2/readme",
    // and the file name has no extension.
    if (extension.find_first_of("/\\") != std::string::npos) return KVFileKind::kUnknown;
    // Lower-case ASCII only: extensions of the table are ASCII, and the process locale must not
    // change the answer.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return GetKind(extension);
}

// A list of its own, not derived from the rows: it repeats the extensions of kinds 27 to 29 and
// has to be kept in step with them by hand.
const std::vector<std::string>& KVFileKindTable::GetImageExtensions() {
    static const std::vector<std::string> extensions = {"gif", "jpg", "jpeg", "png"};
    return extensions;
}
