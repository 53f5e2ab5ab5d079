#include "script/Notes/KVSPScrapNoteScrapItem.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// A time as its ISO text ("20240105T140700"); empty when it was never set.
std::string TimeText(const boost::posix_time::ptime& time) {
    return time.is_special() ? std::string() : boost::posix_time::to_iso_string(time);
}

// A text that names no valid time gives a time never set.
boost::posix_time::ptime TimeOf(const std::string& text) {
    if (text.empty()) return {};
    try {
        return boost::posix_time::from_iso_string(text);
    } catch (const std::exception&) {
        return {};
    }
}

// The formatted text, when it still says what the note says.
KVFolioText* StyledTextOf(const KVScriptNote& note) {
    KVFolioText* text = note.formatted.get();
    if (!text) return nullptr;
    const std::string plain =
        text->GetText(KVRangeSpec(0, text->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    return plain == note.text ? text : nullptr;
}

}  // namespace

void KVSPScrapNoteScrapItem::Read(KVIStream& stream) {
    KVNameObject::Read(stream);
    KVScriptNote note;
    std::string created;
    std::string modified;
    std::int32_t flags = 0;
    stream >> note.id >> note.anchor >> note.text >> note.color >> note.type >> note.name >> note.author >>
        created >> modified >> note.definitionID >> flags;
    note.created = TimeOf(created);
    note.modified = TimeOf(modified);
    note.flags = static_cast<std::uint8_t>(flags);
    // An item of an older version ends here: its note has the plain text only.
    std::int32_t styled = 0;
    if (stream.CanRead()) stream >> styled;
    if (styled != 0) {
        auto text = std::make_shared<KVFolioText>();
        stream.ReadObject(*text);
        note.formatted = std::move(text);
    }
    mNote = std::move(note);
}

void KVSPScrapNoteScrapItem::Write(KVOStream& stream) {
    KVNameObject::Write(stream);
    stream << mNote.id << mNote.anchor << mNote.text << mNote.color << mNote.type << mNote.name
           << mNote.author << TimeText(mNote.created) << TimeText(mNote.modified) << mNote.definitionID
           << static_cast<std::int32_t>(mNote.flags);
    KVFolioText* styled = StyledTextOf(mNote);
    stream << static_cast<std::int32_t>(styled ? 1 : 0);
    if (styled) stream.WriteObject(*styled);
}
