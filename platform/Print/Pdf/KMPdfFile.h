#pragma once
// KMPdfFile: the object layer of a PDF file being written: numbered objects, streams, the
// cross-reference table and the trailer.

#include <QFile>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct libdeflate_compressor;
class KMPdfDeflaters;

// Writes the objects of one PDF file in any order of numbers, each once, into a new file beside
// the target that replaces it by a rename once Finish has written the whole file, so a failed or
// abandoned file never replaces a good one (and is removed). Object numbers are reserved first (pages name
// their parent, fonts are written after the pages that use them) and then written. Not copyable.
class KMPdfFile {
public:
    enum class Compression { kNone, kFlate };

    // The file to write; nothing is opened yet.
    explicit KMPdfFile(const QString& path);
    ~KMPdfFile();
    KMPdfFile(const KMPdfFile&) = delete;
    KMPdfFile& operator=(const KMPdfFile&) = delete;

    // Opens the temporary file beside the target and writes the header; false when it cannot.
    bool Open();
    // A new object number, to write later.
    int Reserve();
    // Writes object `number` (reserved, not yet written) with the dictionary, array or value
    // `body` (PDF syntax).
    void WriteObject(int number, std::string_view body);
    // Writes object `number` as a stream: `dictionary` holds the stream's own entries without
    // the brackets and without /Length and /Filter, which are added here.
    void WriteStream(int number, std::string_view dictionary, std::string_view data, Compression compression);
    // Writes the cross-reference table and the trailer with the catalog and information objects
    // and puts the file at its path; false when any write failed or an object reserved was never
    // written (the target path is then left as it was).
    bool Finish(int catalog, int info);
    // Bytes in the file so far (objects still being deflated not counted).
    std::int64_t GetSize() const { return mWritten + static_cast<std::int64_t>(mBuffer.size()); }

    // The worker threads that deflate streams for files opened after the call: 0 deflates each
    // stream as it is written; a negative number chooses by the processor's cores (the default).
    static void SetDeflateWorkers(int workers);

private:
    // An object written while deflated streams before it are still being deflated: it waits
    // for them in the order of writing.
    struct Waiting {
        int number = 0;
        bool stream = false;   // a stream whose bytes the deflaters hand back
        std::string contents;  // the object's body, or the stream's dictionary
    };

    static int DeflateWorkers();
    // Puts the waiting objects whose turn has come into the file; with `all`, waits for each.
    void PutWaiting(bool all);
    void PutObject(int number, std::string_view body);
    void PutStream(int number, std::string_view dictionary, std::string_view bytes, bool deflated);
    // A stream's dictionary and bytes as the file holds them, up to its "endstream".
    static void AppendStream(std::string* out, std::string_view dictionary, std::string_view bytes,
                             bool deflated);
    void BeginObject(int number);
    void Put(std::string_view text) { mBuffer.append(text); }
    void Flush();
    // Deflates `data` into mDeflated (zlib format, as /FlateDecode reads it); false when zlib fails.
    bool Deflate(std::string_view data);

    QString mTarget;
    QFile mFile;  // the new file beside the target
    std::string mBuffer;
    std::string mDeflated;
    std::vector<std::int64_t> mOffsets;  // by object number, -1 while not written; [0] unused
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> mDeflater;
    std::unique_ptr<KMPdfDeflaters> mDeflaters;  // made at the first stream when workers are used
    int mWorkers = 0;
    std::deque<Waiting> mWaiting;
    std::int64_t mWritten = 0;
    bool mFailed = false;
    bool mFinished = false;
};
