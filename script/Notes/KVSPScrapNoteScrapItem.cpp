#include "script/Notes/KVSPScrapNoteScrapItem.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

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
    mNote = std::move(note);
}

void KVSPScrapNoteScrapItem::Write(KVOStream& stream) {
    KVNameObject::Write(stream);
    stream << mNote.id << mNote.anchor << mNote.text << mNote.color << mNote.type << mNote.name
           << mNote.author << TimeText(mNote.created) << TimeText(mNote.modified) << mNote.definitionID
           << static_cast<std::int32_t>(mNote.flags);
}
