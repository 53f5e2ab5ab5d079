#pragma once
// KVScriptNote: one script note of a screenplay.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

#include "Common/Graphics/KVColor.h"

class KVFolioText;

// A note the writer keeps beside the script: its id (1 and up once it has one), its text and the
// offset of the paragraph it is anchored to (-1 for a general note), with what the file keeps of
// it: colour (None: no colour of its own), type (the name of its note definition), name, author,
// the UTC times it was made and last changed, its definition's id and a flag byte.
struct KVScriptNote {
    static constexpr std::int32_t kNoAnchor = -1;

    std::int32_t id = 0;
    std::int32_t anchor = kNoAnchor;
    std::string text;
    KVColor color = KVColor::None;
    std::string type;
    std::string name;
    std::string author;
    boost::posix_time::ptime created;
    boost::posix_time::ptime modified;
    std::int32_t definitionID = 0;
    std::uint8_t flags = 0;
    // The text with its paragraph and character formats as a file gave it, when they are not
    // those of a plain text (null otherwise); shared by copies and never changed in place. It
    // stands for the note's text only while its plain text equals `text`: an edit of `text` makes
    // it stale, and the plain text is written instead.
    std::shared_ptr<KVFolioText> formatted;
    // The serialised elements of a newer program inside the note's element, as the open read
    // them: written back by the saves, not dropped.
    std::vector<std::string> unknownElements;

    // Where the note stands among the script's notes, as the manager's last rebuild of its notes
    // found it: its 1-based place among the anchored notes in text order (-1 when it is not
    // anchored), and the page label and scene number of its paragraph. Never saved.
    std::int32_t number = -1;
    std::string page;
    std::string scene;

    bool IsAnchored() const { return anchor != kNoAnchor; }
    // The formatted text while it still says what `text` says; null otherwise.
    std::shared_ptr<KVFolioText> GetStyledText() const;
    // The note's formats carried over to another plain text: the span between the first and the
    // last change gets the new characters in the style the span starts with, and the text outside
    // it keeps its runs. A new text (the old one may be shared by copies and undo records); null
    // when the note has no formats that stand for its text.
    std::shared_ptr<KVFolioText> StyledWithText(const std::string& value) const;
    // Replaces `text` and the formats together (StyledWithText), without stamping.
    void ReplaceTextKeepingFormats(const std::string& value);

    // The setters of what the writer sees of the note stamp its modification time with now
    // before they change it; Touch only stamps.
    void SetText(const std::string& value);
    void SetColor(const KVColor& value);
    void SetName(const std::string& value);
    void SetAuthor(const std::string& value);
    void SetType(const std::string& value);
    void Touch();
    // These keep the modification time.
    void SetID(std::int32_t value) { id = value; }
    void SetNumber(std::int32_t value) { number = value; }
    void SetPage(const std::string& value) { page = value; }
    void SetScene(const std::string& value) { scene = value; }
    void SetDateCreated(const boost::posix_time::ptime& value) { created = value; }
    void SetDateModified(const boost::posix_time::ptime& value) { modified = value; }
    void SetDefinitionID(std::int32_t value) { definitionID = value; }
    void SetFlags(std::uint8_t value) { flags = value; }

    // Now, in UTC whole seconds.
    static boost::posix_time::ptime Now();
};
