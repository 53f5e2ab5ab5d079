#pragma once
// KVXMLKeptNotes: the bytes a save wrote for each script note, kept for the next save while the
// note reads as it did.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

#include "Common/Graphics/KVColor.h"

class KVFolioText;
class KVScriptNoteMgr;
class KVXML;
class KVXMLKeptChildren;
struct KVScriptNote;

// A note's "ScriptNote" is written from its own fields alone (KVXMLScriptNoteWriter): its
// colour, type, name, author, times, text, the formatted text it came with (while that says what
// the text says) and the elements of newer programs it carries. A note whose fields all read as
// they did when its bytes were kept is appended from them; any other is written afresh and kept.
class KVXMLKeptNotes {
public:
    KVXMLKeptNotes();
    ~KVXMLKeptNotes();
    KVXMLKeptNotes(const KVXMLKeptNotes&) = delete;
    KVXMLKeptNotes& operator=(const KVXMLKeptNotes&) = delete;

    // Writes the note's "ScriptNote" below the document's current element, as
    // KVXMLScriptNoteWriter writes it.
    void Write(KVXML& document, const KVScriptNote& note);
    // Whether the bytes kept for the note are those it writes now.
    bool Stands(const KVScriptNote& note) const;
    // Forgets the bytes of the notes the manager no longer holds.
    void KeepOnlyNotesOf(KVScriptNoteMgr& notes);

    // Notes appended from kept bytes, and written afresh, since the counts were last reset.
    std::size_t GetAppendedCount() const { return mAppended; }
    std::size_t GetWrittenCount() const { return mWritten; }
    void ResetCounts();

private:
    // What a note's bytes were written from.
    struct Key {
        KVColor color;
        std::string type;
        std::string name;
        std::string author;
        boost::posix_time::ptime created;
        boost::posix_time::ptime modified;
        std::string text;
        // Held, so that the mark is of this text for as long as the bytes are kept.
        std::shared_ptr<KVFolioText> formatted;
        std::uint64_t formattedMark = 0;
        std::vector<std::string> unknownElements;
    };
    struct Entry {
        Key key;
        std::unique_ptr<KVXMLKeptChildren> bytes;
    };
    // The note's key; false when its bytes are not to be kept (no id, or a formatted text whose
    // bytes come from more than it holds).
    static bool KeyOf(const KVScriptNote& note, Key& key);
    // Whether the note reads as the key says: each field KeyOf takes is as it took it (the two
    // name the same fields).
    static bool Matches(const KVScriptNote& note, const Key& key);
    // The entry kept for the note while it stands; null otherwise.
    const Entry* StandingEntry(const KVScriptNote& note) const;

    std::unordered_map<std::int32_t, Entry> mEntries;
    std::size_t mAppended = 0;
    std::size_t mWritten = 0;
};
