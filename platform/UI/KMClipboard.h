#pragma once
// KMClipboard: the Linux clipboards, the system clipboard and an in-process drag board.

#include <memory>

#include <QString>

#include "Common/UI/KVClipboardImp.h"

class QMimeData;

// Board 0 is the application's QClipboard, board 1 a QMimeData that holds the data of the current
// drag (drag sources hand a copy to QDrag, drop targets load the dropped data into it). Type
// strings are the MIME format names; the plain-text type is text/plain, its bytes UTF-8 text.
// Putting merges into the data already there: the other formats stay. Another board number
// throws KVException. Main thread only.
class KMClipboard : public KVClipboardImp {
public:
    static constexpr const char* kPlainTextFormat = "text/plain";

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

private:
    void CheckBoard(int board) const;
    // The board's data: the clipboard's current data (null when it has none) or the drag board.
    const QMimeData* GetBoardData(int board) const;

    std::unique_ptr<QMimeData> mDragBoard;
};
