#pragma once
// KVEmbeddedReadFlags: how embedded references are read while documents are being opened.

#include <vector>

// Two process-wide switches (main thread only) that the readers of documents raise around
// their reading: one while the engine reads a document's records (references then read their
// strings with stream flags 2), and a stack whose true top makes references read in the old
// format 9 (the old binary documents' reader pushes it).
class KVEmbeddedReadFlags {
public:
    // The stream flags of references loaded now: 2 while a document's records are read, else 1.
    static int GetStreamFlags();
    static bool IsReadingDocument();
    // Whether references are read in the old format 9 now.
    static bool IsOldFormatForced();

    // Raises the reading switch for its lifetime.
    class ReadingDocumentScope {
    public:
        ReadingDocumentScope();
        ~ReadingDocumentScope();
        ReadingDocumentScope(const ReadingDocumentScope&) = delete;
        ReadingDocumentScope& operator=(const ReadingDocumentScope&) = delete;

    private:
        bool mWasReading;
    };

    // Pushes a format flag for its lifetime.
    class FormatScope {
    public:
        enum class Format { kCurrent, kOld };
        explicit FormatScope(Format format);
        ~FormatScope();
        FormatScope(const FormatScope&) = delete;
        FormatScope& operator=(const FormatScope&) = delete;
    };

    static constexpr int kReadingDocumentFlags = 2;
    static constexpr int kDefaultFlags = 1;
    static constexpr int kOldFormatVersion = 9;

private:
    static bool sReadingDocument;
    static std::vector<bool> sOldFormat;
};
