/*
 * Builds the letter-indexed names file and searches it by prefix. A search validates the index,
 * loads the one section of the prefix's first letter and walks its length-prefixed records in
 * memory. MakeDatabase lays out the same format and WriteDatabase puts it on disk. An object holds
 * only the path: each search opens the file anew, so a replaced file is seen by the next one.
 */
#include "aids/smarttype/KVNameDatabase.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <limits>

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVUserLiason.h"

namespace {

// The start lies beyond the end, which no valid section has; FindNames recognises the pair by both
// values.
constexpr std::pair<std::int32_t, std::int32_t> kNotALetter{INT32_MAX, 0};

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

void PutInt(std::string& out, std::int32_t value) {
    // Shifting the unsigned form gives defined bytes for negative values too: -1 becomes four FF
    // bytes, 104 becomes 00 00 00 68.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

bool GetInt(std::istream& in, std::int32_t& value) {
    // Unsigned bytes keep values above 7F from spreading their sign into the higher bits. On a
    // short read the caller's value is left untouched.
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    value = static_cast<std::int32_t>((std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
                                      (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]));
    return true;
}

std::string UpperCased(const std::string& text) {
    KVString upper(text);
    upper.ToUpper();
    return upper.StdString();
}

}  // namespace

KVNameDatabase::KVNameDatabase() : KVNameDatabase(GetDatabasePath()) {}

KVNameDatabase::KVNameDatabase(std::string path) : mPath(std::move(path)) {}

std::string KVNameDatabase::GetDatabasePath() {
    return KVDirectoryFactory::GetDataDirectorySpec().GetPath() + "/Names/Name Database.kvdat";
}

std::string KVNameDatabase::ScrambleName(const std::string& name) {
    std::string scrambled = name;
    // Exclusive-or undoes itself, so MakeDatabase scrambles and FindNames restores with this same
    // call.
    for (char& c : scrambled) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ kKeyByte);
    return scrambled;
}

std::pair<std::int32_t, std::int32_t> KVNameDatabase::GetLetterRange(const Index& index, char letter) {
    const char upper = UpperAscii(letter);
    if (upper < 'A' || upper > 'Z') return kNotALetter;
    const auto slot = static_cast<std::size_t>(upper - 'A');
    std::int32_t end = -1;
    // Letters without names are skipped to find where the section stops. With A at 108, B at -1
    // and C at 200, "a" gives {108, 200} and "b" gives {-1, 200}; for Z the loop does not run and
    // the end stays -1.
    for (std::size_t next = slot + 1; next < index.size(); ++next) {
        if (index[next] != -1) {
            end = index[next];
            break;
        }
    }
    return {index[slot], end};
}

KVNameDatabase::Result KVNameDatabase::FindNames(const std::string& prefix) const {
    Result result;
    // This must come before prefix.front() below, which is undefined on an empty string.
    if (prefix.empty()) return result;
    const std::string key = UpperCased(prefix);
    Index index;
    index.fill(-1);
    std::ifstream in(mPath, std::ios::binary);
    if (!in) {
        result.problem = "The names database could not be opened.";
        return result;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    std::int32_t length = 0;
    if (!GetInt(in, length) || length != kIndexLength) {
        result.problem = "The names database is damaged.";
        return result;
    }
    for (std::int32_t& offset : index) {
        // An offset may equal the file size but not pass it, so the section bounds taken from the
        // index stay inside the file.
        if (!GetInt(in, offset) || offset < -1 || offset > size) {
            result.problem = "The names database is damaged.";
            return result;
        }
    }
    // Only the first byte chooses the section. A prefix starting with an accented letter therefore
    // counts as not a letter: notALetter is set, problem stays empty and the user hears a beep.
    const auto [start, end] = GetLetterRange(index, prefix.front());
    if (start == kNotALetter.first && end == kNotALetter.second) {
        result.notALetter = true;
        if (KVUserLiason* liaison = KVUserLiason::TryGetInstance()) liaison->Beep();
        return result;
    }
    if (start == -1) return result;
    const std::streamoff sectionEnd = end == -1 ? size : end;
    // Offsets out of order would give a negative length, which the cast below would turn into a
    // huge allocation.
    if (sectionEnd < start) {
        result.problem = "The names database is damaged.";
        return result;
    }
    // The letter's section in one read, then its records from memory.
    std::string section(static_cast<std::size_t>(sectionEnd - start), '\0');
    in.seekg(start);
    if (!section.empty() && !in.read(section.data(), static_cast<std::streamsize>(section.size()))) {
        result.problem = "The names database is damaged.";
        return result;
    }
    // An ASCII key can be compared in place without building a string for each record; any other
    // key needs KVString's case mapping.
    const bool asciiKey =
        std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::size_t at = 0;
    while (at < section.size()) {
        if (section.size() - at < 4) {
            // Names already found are dropped, so a result never carries both names and a problem.
            result.names.clear();
            result.problem = "The names database is damaged.";
            return result;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(section.data() + at);
        const auto count =
            static_cast<std::int32_t>((std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
                                      (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]));
        at += 4;
        // The count is compared with the bytes left instead of being added to the position, so a
        // huge count cannot overflow the test. It also keeps the walk ending exactly at the
        // section's end.
        if (count < 0 || static_cast<std::size_t>(count) > section.size() - at) {
            result.names.clear();
            result.problem = "The names database is damaged.";
            return result;
        }
        const std::size_t length = static_cast<std::size_t>(count);
        if (length >= key.size()) {
            // The prefix's bytes unscrambled first: most names are told apart by them alone.
            bool matches = true;
            if (asciiKey) {
                for (std::size_t i = 0; i < key.size() && matches; ++i) {
                    const char c = static_cast<char>(static_cast<std::uint8_t>(section[at + i]) ^ kKeyByte);
                    matches = UpperAscii(c) == key[i];
                }
            }
            if (matches) {
                const std::string plain = ScrambleName(section.substr(at, length));
                // For a key that is not ASCII no byte was compared above, so matches is still true
                // and this comparison alone decides.
                if (asciiKey || UpperCased(plain.substr(0, key.size())) == key) result.names.push_back(plain);
            }
        }
        at += length;
    }
    return result;
}

std::string KVNameDatabase::MakeDatabase(const std::vector<std::string>& names) {
    // The groups point into the caller's list, which must stay unchanged until the records are
    // written; each group keeps the list's order.
    std::array<std::vector<const std::string*>, 26> groups;
    for (const std::string& name : names) {
        const char upper = name.empty() ? 0 : UpperAscii(name.front());
        if (upper >= 'A' && upper <= 'Z') groups[static_cast<std::size_t>(upper - 'A')].push_back(&name);
    }
    std::string records;
    Index index;
    index.fill(-1);
    // Offsets count from the start of the file, past the length and the index: 4 + 104 = 108. For
    // ANNA and BEN, A gets 108, and as ANNA's record takes 4 + 4 bytes, B gets 116.
    const std::int32_t base = 4 + kIndexLength;
    for (std::size_t letter = 0; letter < groups.size(); ++letter) {
        if (groups[letter].empty()) continue;
        index[letter] = base + static_cast<std::int32_t>(records.size());
        for (const std::string* name : groups[letter]) {
            PutInt(records, static_cast<std::int32_t>(name->size()));
            records += ScrambleName(*name);
        }
    }
    std::string file;
    PutInt(file, kIndexLength);
    for (std::int32_t offset : index) PutInt(file, offset);
    return file + records;
}

bool KVNameDatabase::WriteDatabase(const std::vector<std::string>& names, const std::string& path) {
    const std::string bytes = MakeDatabase(names);
    const std::string temporary = path + ".new";
    {
        // The inner block closes the stream before the rename. The flush is tested as well,
        // because buffered bytes may fail only when they are really written.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // Until this succeeds, an existing database at the path is untouched.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
