#pragma once
// KVListItemBodyReader: the body texts of the list item records of one paste.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script/Lists/KVAttributeValueContent.h"

class KVFolioText;
class KVIStream;
class KVOStream;

// Reads each item record's body (its field 6, a styled scrap record) into the body value the
// item is then made with. Most cards of a board have no body, and making and decoding a text
// is the costly part of a paste: on the clipboard's data stream, a body whose bytes are those of
// a new item's empty body, as a copy writes it, is not decoded; its value waits, sharing the one
// record of the empty body, and is made (a new empty body with that record read into it, as
// every other body is read) when first asked for. The comparison passes over the link words of
// the data stream's objects only: they hold where the next object lies, which the reader skips.
// The empty body's record is made once per reader, on its first body. Made for one paste; main
// thread only.
class KVListItemBodyReader {
public:
    KVListItemBodyReader();
    ~KVListItemBodyReader();
    KVListItemBodyReader(const KVListItemBodyReader&) = delete;
    KVListItemBodyReader& operator=(const KVListItemBodyReader&) = delete;

    using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

    // The body read from the rest of the stream's field, or one that waits to be made from the
    // empty body's record. Damaged data throws as the scrap's read does.
    std::shared_ptr<BodyValue> Read(KVIStream& stream);

    // Writes the whole text as the body field holds it.
    static void Write(KVFolioText& body, KVOStream& stream);

private:
    // A new item's body as a data stream holds it after its header (at start), and the offsets
    // of its link words from there.
    struct EmptyBody {
        std::string stream;
        int start = 0;
        std::vector<int> links;
    };
    const EmptyBody& GetEmptyBody();
    bool IsEmptyBody(KVIStream& stream);
    static std::shared_ptr<KVFolioText> MakeEmptyBody(const EmptyBody& empty);

    std::shared_ptr<const EmptyBody> mEmptyBody;
};
