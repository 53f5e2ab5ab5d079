#pragma once
// KVXMLScriptNoteReader: reads one "ScriptNote" into the note manager of a screenplay text.

#include <memory>
#include <optional>
#include <string>

#include <boost/date_time/posix_time/ptime.hpp>

#include "Common/Text/KVGenericRange.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "xml/Readers/KVXMLLeftOut.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVFolioText;
class KVSPTextParts;
class KVXMLPlainNoteForm;

// Reads the note's attributes and its "Paragraph" children (into a text of the note's own) and
// adds it to the manager under a new id, anchored to the paragraph being read when asked. The
// author read is kept. Of a document of format version 1 or lower no attribute is read, and only
// an anchored note is added: black, with its definition's name as its type, made now. A damaged
// colour or date is replaced (no colour; now, or the creation date for the last change) and the
// open says once that note data was left out. Given the form of plain notes, a note of that form
// is read without a text object (KVXMLPlainNoteForm).
class KVXMLScriptNoteReader : public KVXMLNodeReader {
public:
    static constexpr const char* kNoteDataWords = "note data";

    // `text` (not owned) is the screenplay text whose manager receives the note; `plainForm`
    // (not owned, may be null) the form of plain notes.
    KVXMLScriptNoteReader(KVXML& document, KVSPTextParts& text, KVScriptNoteMgr::Anchoring anchoring,
                          const KVXMLPlainNoteForm* plainForm = nullptr);
    // An anchored note of the paragraph (its UTF-16 range in the text, its break included), read
    // after the text is in (the bulk reader puts many paragraphs in before their notes); it goes
    // to the manager's AddReadNoteListedLater, whose listing the bulk reader finishes at its end
    // (ListReadNotes).
    KVXMLScriptNoteReader(KVXML& document, KVSPTextParts& text, const KVGenericRange<int>& paragraph,
                          const KVXMLPlainNoteForm* plainForm = nullptr);

    // The anchored reader of a "ScriptNote" inside a screenplay paragraph, for a screenplay codec
    // (a KVSPXMLText); the null reader for a codec without a text.
    static std::unique_ptr<KVXMLNodeReader> Make(KVXMLText& codec);

    // The hooks, then the children into the note's text (a plain note's characters without one),
    // then the note goes to the manager.
    void Read() override;

protected:
    void ReadAttributes() override;
    // Keeps the elements of a newer program inside the note.
    void ReadContent() override;
    // The "Version" of the document's root.
    virtual int GetFileVersion() const;

private:
    // The version is read once a note.
    bool IsCurrentFormat() const {
        if (!mFileVersion) mFileVersion = GetFileVersion();
        return *mFileVersion > 1;
    }
    // Reads the children into a text of the note's own, which the note keeps when it is not plain.
    void ReadFormatted();
    void AddToManager(std::string plain, std::shared_ptr<KVFolioText> formatted);
    // The date of a text read once; a text that is there and is not a date counts as left out.
    std::optional<boost::posix_time::ptime> ReadDate(const std::string& text);

    KVSPTextParts& mText;
    const KVScriptNoteMgr::Anchoring mAnchoring;
    // Where an anchored note goes; the text's last paragraph when none.
    std::optional<KVGenericRange<int>> mParagraph;
    KVScriptNote mNote;
    const KVXMLPlainNoteForm* mPlainForm;
    bool mReadAsPlain = false;  // the note's children were read by the form of plain notes
    KVXMLLeftOut mLeftOut{kNoteDataWords};
    mutable std::optional<int> mFileVersion;
};
