#pragma once
// KMClipboard: the Linux clipboards, the system clipboard and an in-process drag board.

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"

class QMimeData;

// Board 0 is the application's QClipboard, board 1 a QMimeData that holds the data of the current
// drag (drag sources hand a copy to QDrag, drop targets load the dropped data into it). Type
// strings are the MIME format names; the plain-text type is text/plain, its bytes UTF-8 text,
// offered to other programs also as text/plain;charset=utf-8. The texts end their paragraphs with
// a carriage return; other Linux programs end lines with a line feed, so plain text crosses the
// boundary converted both ways. The file-names type reads the
// local image files among the URLs (at most kMaxImageFiles of them). Putting merges into the data
// already there: the other formats stay. Another board number throws KVException. Main thread
// only.
class KMClipboard : public KVClipboardImp {
public:
    static constexpr const char* kPlainTextFormat = "text/plain";
    static constexpr const char* kUtf8PlainTextFormat = "text/plain;charset=utf-8";
    static constexpr const char* kUriListFormat = KVClipboardType::kFileNamesTypeString;
    // Image files taken from one drop or paste; the rest are left out.
    static constexpr int kMaxImageFiles = 49;

    KMClipboard();
    ~KMClipboard() override;
    KMClipboard(const KMClipboard&) = delete;
    KMClipboard& operator=(const KMClipboard&) = delete;

    bool HasData(const KVClipboardType& type, int board) override;
    void PutData(const KVClipboardType& type, KVMemObject& data, int board) override;
    std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int board) override;
    void Clear(int board) override;

    // The drag board's data, as it stands.
    const QMimeData& GetDragData() const { return *mDragBoard; }
    // A copy of the drag board's data, for a QDrag (which takes ownership).
    std::unique_ptr<QMimeData> CopyDragData() const;
    // Replaces the drag board's data by a copy of `data` (a drop target does this).
    void LoadDragData(const QMimeData& data);

    // The MIME format name of a type: text/plain for the plain-text type, else its string.
    static QString GetMimeFormat(const KVClipboardType& type);
    // Copies every format of `from` into `to`, replacing the formats `to` has of the same names.
    static void CopyFormats(const QMimeData& from, QMimeData& to);
    // Whether the data holds the type (for file names: any URL), without reading it.
    static bool HoldsType(const QMimeData& data, const KVClipboardType& type);
    // The data's bytes of the type as a new memory object at position 0: for plain text its UTF-8
    // bytes, for file names the paths of the first kMaxImageFiles local image files (an int32
    // count, then each path as a length-prefixed string; null when there is none), else the raw
    // bytes. Null when the data does not hold the type.
    static std::unique_ptr<KVMemObject> GetDataForType(const QMimeData& data, const KVClipboardType& type);
    // The file-system paths of the first kMaxImageFiles local image files among the URLs.
    static std::vector<std::string> GetImageFilePaths(const QMimeData& data);
    // Plain text as other programs read it: every carriage return, alone or before a line feed,
    // becomes one line feed.
    static QByteArray ToSystemLineEnds(const QByteArray& text);
    // Plain text from other programs as the texts read it: every line feed, alone or after a
    // carriage return, becomes one carriage return (a paragraph's end).
    static QByteArray FromSystemLineEnds(const QByteArray& text);
    // Puts the bytes under the type's format: plain text under both plain-text formats, file
    // names (as GetDataForType writes them) as file URLs.
    static void WriteType(QMimeData& data, const KVClipboardType& type, const KVMemObject& bytes);

private:
    void CheckBoard(int board) const;
    // The board's data: the clipboard's current data (null when it has none) or the drag board.
    const QMimeData* GetBoardData(int board) const;

    std::unique_ptr<QMimeData> mDragBoard;
};
