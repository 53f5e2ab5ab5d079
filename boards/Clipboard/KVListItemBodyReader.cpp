#include "boards/Clipboard/KVListItemBodyReader.h"

#include <utility>

#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

constexpr int kLinkBytes = 4;

// A data stream that notes where each object it reads starts: at its link word.
class LinkRecordingStream : public KVIDataStream {
public:
    explicit LinkRecordingStream(KVMemObject& block) : KVIDataStream(block) {}
    void ReadObject(KVStreamObject& object) override {
        links.push_back(GetPosition());
        KVIDataStream::ReadObject(object);
    }
    std::vector<int> links;
};

}  // namespace

KVListItemBodyReader::KVListItemBodyReader() = default;

KVListItemBodyReader::~KVListItemBodyReader() = default;

std::shared_ptr<KVListItemBodyReader::BodyValue> KVListItemBodyReader::Read(KVIStream& stream) {
    if (IsEmptyBody(stream))
        return std::make_shared<BodyValue>([empty = mEmptyBody] { return MakeEmptyBody(*empty); });
    KVFolioScrapText scrap;
    stream.ReadObject(scrap);
    return std::make_shared<BodyValue>(scrap.GetText());
}

void KVListItemBodyReader::Write(KVFolioText& body, KVOStream& stream) {
    const std::unique_ptr<KVFolioScrapText> scrap = body.CopyToNewScrap(KVRangeSpec(0, body.GetTextLength()));
    if (scrap) stream.WriteObject(*scrap);
}

// Only on a data stream, whose reader skips the link words; the stream is left where it was
// unless the body is the empty one, which is then passed over.
bool KVListItemBodyReader::IsEmptyBody(KVIStream& stream) {
    if (!dynamic_cast<KVIDataStream*>(&stream)) return false;
    const EmptyBody& empty = GetEmptyBody();
    const int size = static_cast<int>(empty.stream.size()) - empty.start;
    if (size <= 0 || stream.GetBytesLeft() != size) return false;
    const int start = stream.GetPosition();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (stream.ReadBytes(bytes.data(), size) != size) {
        stream.SetPosition(start);
        return false;
    }
    for (const int link : empty.links)
        bytes.replace(link, kLinkBytes, empty.stream, empty.start + link, kLinkBytes);
    if (empty.stream.compare(empty.start, std::string::npos, bytes) == 0) return true;
    stream.SetPosition(start);
    return false;
}

// A new item's body written as a copy writes it onto the clipboard, and read back to find its
// objects' link words.
const KVListItemBodyReader::EmptyBody& KVListItemBodyReader::GetEmptyBody() {
    if (mEmptyBody) return *mEmptyBody;
    const BodyValue fresh;
    KVMemObject block;
    auto empty = std::make_shared<EmptyBody>();
    {
        KVODataStream out(block);
        empty->start = out.GetPosition();
        Write(*fresh.GetValue(), out);
    }
    empty->stream.assign(reinterpret_cast<const char*>(block.GetData()),
                         static_cast<std::size_t>(block.GetLength()));
    LinkRecordingStream in(block);
    in.SetPosition(empty->start);
    KVFolioScrapText scrap;
    in.ReadObject(scrap);
    const int size = static_cast<int>(empty->stream.size()) - empty->start;
    for (const int link : in.links)
        if (link >= empty->start && link - empty->start + kLinkBytes <= size)
            empty->links.push_back(link - empty->start);
    mEmptyBody = std::move(empty);
    return *mEmptyBody;
}

// A new item's empty body with the empty body's record read into it.
std::shared_ptr<KVFolioText> KVListItemBodyReader::MakeEmptyBody(const EmptyBody& empty) {
    const BodyValue fresh;
    KVMemObject block;
    block.Write(empty.stream.data(), static_cast<int>(empty.stream.size()));
    block.SetPosition(0);
    KVIDataStream in(block);
    in.SetPosition(empty.start);
    KVFolioScrapText scrap;
    scrap.SetReadTarget(fresh.GetValue());
    in.ReadObject(scrap);
    return fresh.GetValue();
}
