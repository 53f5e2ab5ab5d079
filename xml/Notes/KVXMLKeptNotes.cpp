/*
 * Saves script notes by appending the bytes of an earlier save where the note still matches the
 * key stored with them, and by writing and keeping them anew where it does not. Entries are found
 * by note id, but the id alone proves nothing: the fields must match too. Entries of notes that
 * are gone stay until KeepOnlyNotesOf is called.
 */
#include "xml/Notes/KVXMLKeptNotes.h"

#include <algorithm>

#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Notes/KVXMLScriptNoteWriter.h"
#include "xml/Text/KVXMLKeptText.h"

KVXMLKeptNotes::KVXMLKeptNotes() = default;

// Defined here because the header only declares KVXMLKeptChildren, and destroying the entries'
// unique_ptr needs the complete type.
KVXMLKeptNotes::~KVXMLKeptNotes() = default;

void KVXMLKeptNotes::ResetCounts() {
    mAppended = 0;
    mWritten = 0;
}

bool KVXMLKeptNotes::KeyOf(const KVScriptNote& note, Key& key) {
    if (note.id <= 0) return false;
    key.color = note.color;
    key.type = note.type;
    key.name = note.name;
    key.author = note.author;
    key.created = note.created;
    key.modified = note.modified;
    key.text = note.text;
    key.formatted = note.formatted;
    key.unknownElements = note.unknownElements;
    if (note.formatted) {
        key.formattedMark = KVXMLKeptText::MarkOf(*note.formatted);
        // A mark of 0 says that the text cannot be vouched for by a mark, so no key is made and
        // the note is written afresh at each save.
        if (key.formattedMark == 0) return false;
    }
    return true;
}

// Compared field by field where the note stands, with no key made: a save asks this of every
// note it appends.
bool KVXMLKeptNotes::Matches(const KVScriptNote& note, const Key& key) {
    // The formatted texts are compared as pointers; the key shares ownership, so no new text can
    // take the old one's address. Changes inside the same text show in its mark, compared last.
    if (note.id <= 0 || !(note.color == key.color) || note.created != key.created ||
        note.modified != key.modified || note.formatted != key.formatted || note.type != key.type ||
        note.name != key.name || note.author != key.author || note.text != key.text ||
        note.unknownElements != key.unknownElements)
        return false;
    return !note.formatted || KVXMLKeptText::MarkOf(*note.formatted) == key.formattedMark;
}

const KVXMLKeptNotes::Entry* KVXMLKeptNotes::StandingEntry(const KVScriptNote& note) const {
    const auto found = mEntries.find(note.id);
    return found != mEntries.end() && Matches(note, found->second.key) ? &found->second : nullptr;
}

void KVXMLKeptNotes::Write(KVXML& document, const KVScriptNote& note) {
    // A matching entry is not enough: when the document declines the kept bytes, the note is
    // written below and its entry renewed.
    if (const Entry* kept = StandingEntry(note); kept && document.AppendKept(*kept->bytes)) {
        ++mAppended;
        return;
    }
    Key key;
    const bool keyed = KeyOf(note, key);
    std::unique_ptr<KVXMLKeptChildren> bytes =
        document.WriteKeeping([&note](KVXML& into) { KVXMLScriptNoteWriter(into, note).Write(); });
    ++mWritten;
    if (keyed && bytes) {
        mEntries[note.id] = Entry{std::move(key), std::move(bytes)};
    } else {
        // The note has been written all the same; the entry goes, so that the map holds nothing
        // older than this write.
        mEntries.erase(note.id);
    }
}

bool KVXMLKeptNotes::Stands(const KVScriptNote& note) const {
    return StandingEntry(note) != nullptr;
}

void KVXMLKeptNotes::KeepOnlyNotesOf(KVScriptNoteMgr& notes) {
    // The notes' ids sorted once, so each entry is a binary search, not a walk of every note.
    const std::vector<KVScriptNote*> byID = notes.GetNotesInIDOrder();
    const auto exists = [&byID](std::int32_t id) {
        const auto found =
            std::lower_bound(byID.begin(), byID.end(), id,
                             [](const KVScriptNote* note, std::int32_t wanted) { return note->id < wanted; });
        // lower_bound gives the first id not below the wanted one, so equality must be checked:
        // among 2, 5 and 9, a search for 6 lands on 9. An entry under kNewID is dropped even if a
        // listed note has that id.
        return id != KVScriptNoteMgr::kNewID && found != byID.end() && (*found)->id == id;
    };
    for (auto entry = mEntries.begin(); entry != mEntries.end();) {
        if (exists(entry->first)) {
            ++entry;
        } else {
            // erase answers the next entry; advancing the erased iterator would be undefined.
            entry = mEntries.erase(entry);
        }
    }
}
