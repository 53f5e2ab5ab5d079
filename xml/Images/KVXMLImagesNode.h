#pragma once
// KVXMLImagesNode: the pictures of a document's texts as "Images".

#include <string>

#include "xml/Async/KVXMLAsyncNode.h"

// "Images" holds the document's hidden flag ("Hidden") and one "Image" per picture written since
// the write started (the written-image set): its "Id", "Length" (the padded byte count), "Path"
// and its bytes as base-85 text (KVXMLBase85Codec). Pictures are encoded and decoded on a bounded
// worker pool; encoded pictures are appended in the order the set gives them, so the file never
// depends on which worker finishes first.
//
// Reading fills the image records that the content's pictures registered: an "Image" whose id no
// picture registered is dropped, of several "Image" elements with one id only the last is used,
// and an "Image" whose "Length" or text is refused leaves its record as it was. A "Path" is stored
// and written back, never opened. The reader waits for every picture before it returns.
class KVXMLImagesNode : public KVXMLAsyncNode<KVXMLImagesNode> {
public:
    static constexpr const char* kElement = "Images";
    static constexpr const char* kImage = "Image";

    // Neither is owned; `document` (whose hidden flag is written and read) may be null, which
    // writes "Hidden" "0" and reads no flag.
    KVXMLImagesNode(KVXML& xml, KVDocument* document) : KVXMLAsyncNode(xml, document) {}
    ~KVXMLImagesNode() override;

    std::string GetName() const override { return kElement; }
    // Cursor on the new "Images": "Hidden", then the pictures of the written-image set, which is
    // left empty. Throws std::system_error "thread constructor failed" when no worker can start,
    // and rethrows what a worker threw.
    void WriteContent() override;
    // The same content, written by a node over the given document and no document (so "Hidden"
    // is "0"); the worker of LaunchWriteAsync runs it.
    void WriteContentInto(KVXML& document) override;
    // Cursor on the root, where it ends. Nothing without "Images".
    void Read() override;

    // The most worker threads a read or write of pictures uses; 0 (the default) means the
    // hardware threads. Set it only while no document is read or written.
    static void SetThreadLimit(unsigned threads);
    static unsigned GetThreadLimit();

private:
    void ReadHiddenFlag();
    void ReadPictures();
};
