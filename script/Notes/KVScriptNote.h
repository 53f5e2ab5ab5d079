#pragma once
// KVScriptNote: one script note of a screenplay.

#include <cstdint>
#include <memory>
#include <string>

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

    bool IsAnchored() const { return anchor != kNoAnchor; }
};
