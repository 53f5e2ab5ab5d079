/*
 * Moves typed blocks of bytes between the program and two QMimeData stores, the system clipboard
 * and one owned here for drags. PutData turns a block into MIME formats through WriteType; GetData
 * turns them back through GetDataForType, which first asks HoldsType. These conversions are static
 * and work on any QMimeData. Plain text has its line ends changed on the way, file names travel as
 * URLs and come back as image file paths, and other types pass as raw bytes. Methods that take a
 * board number check it before touching data.
 */
#include "platform/UI/KMClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include <limits>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "platform/Files/KMIsImageFile.h"

namespace {

QClipboard& SystemClipboard() {
    // The cast also fails for a plain QCoreApplication, which has no clipboard, so both cases end
    // in the exception.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw KVException("The clipboard needs the application object", 0);
    return *QGuiApplication::clipboard();
}

bool IsPlainText(const KVClipboardType& type) {
    return type == KVClipboardType::GetPlainTextType();
}

bool IsFileNames(const KVClipboardType& type) {
    return type == KVClipboardType::GetFileNamesType();
}

// Qt counts URLs as text too; the plain-text type is only text offered as such.
bool HoldsPlainText(const QMimeData& data) {
    return data.hasFormat(QString::fromLatin1(KMClipboard::kPlainTextFormat));
}

QByteArray ReadPlainText(const QMimeData& data) {
    // text/plain wins when both formats are present; the charset format is read only as the
    // fallback.
    if (HoldsPlainText(data)) return KMClipboard::FromSystemLineEnds(data.text().toUtf8());
    return KMClipboard::FromSystemLineEnds(data.data(QString::fromLatin1(KMClipboard::kUtf8PlainTextFormat)));
}

// Replaces each line end (CR LF, CR or LF alone) by `end`.
QByteArray WithLineEnds(const QByteArray& text, char end) {
    QByteArray result;
    // The result is never longer than the text, since CR LF shrinks to one byte and the rest map
    // one to one.
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // Skipping the LF of a pair keeps it from counting as a second line end: with CR as
            // the end, "a\r\nb\nc" becomes "a\rb\rc".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result.append(end);
        } else if (c == '\n') {
            result.append(end);
        } else {
            result.append(c);
        }
    }
    return result;
}

QByteArray ReadFormat(const QMimeData& data, const KVClipboardType& type) {
    if (IsPlainText(type)) return ReadPlainText(data);
    return data.data(KMClipboard::GetMimeFormat(type));
}

std::unique_ptr<KVMemObject> BlockOf(const QByteArray& bytes) {
    // QByteArray sizes can exceed int, which the memory object takes, so the check must come
    // before the casts.
    if (bytes.size() > std::numeric_limits<int>::max())
        throw KVException("The clipboard data is too large", 0);
    auto block = std::make_unique<KVMemObject>(static_cast<int>(bytes.size()));
    block->Write(bytes.constData(), static_cast<int>(bytes.size()));
    block->SetPosition(0);
    return block;
}

// The paths written by GetDataForType; damaged bytes give the paths read before the damage.
QList<QUrl> ReadFileUrls(const KVMemObject& bytes) {
    // Reading moves the position and the caller's block is const, so a copy is rewound and read
    // instead.
    KVMemObject copy(bytes);
    copy.SetPosition(0);
    std::vector<std::string> paths;
    try {
        KVIStream in(copy);
        in >> paths;
    } catch (const KVException&) {
    }
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    return urls;
}

}  // namespace

QByteArray KMClipboard::ToSystemLineEnds(const QByteArray& text) {
    return WithLineEnds(text, '\n');
}

QByteArray KMClipboard::FromSystemLineEnds(const QByteArray& text) {
    return WithLineEnds(text, '\r');
}

KMClipboard::KMClipboard() : mDragBoard(std::make_unique<QMimeData>()) {}

KMClipboard::~KMClipboard() = default;

QString KMClipboard::GetMimeFormat(const KVClipboardType& type) {
    if (IsPlainText(type)) return QString::fromLatin1(kPlainTextFormat);
    return QString::fromUtf8(type.GetString().c_str());
}

void KMClipboard::CopyFormats(const QMimeData& from, QMimeData& to) {
    const QStringList formats = from.formats();
    for (const QString& format : formats) to.setData(format, from.data(format));
}

void KMClipboard::CheckBoard(int board) const {
    if (board != KVClipboard::kGeneralBoard && board != KVClipboard::kDragBoard)
        throw KVException("There is no clipboard with this number", board);
}

const QMimeData* KMClipboard::GetBoardData(int board) const {
    CheckBoard(board);
    if (board == KVClipboard::kDragBoard) return mDragBoard.get();
    // The clipboard owns this object and may replace it when its contents change, so callers use
    // it at once and do not keep it.
    return SystemClipboard().mimeData();
}

bool KMClipboard::HoldsType(const QMimeData& data, const KVClipboardType& type) {
    if (IsPlainText(type))
        return HoldsPlainText(data) || data.hasFormat(QString::fromLatin1(kUtf8PlainTextFormat));
    // Any URL passes here, even a web address; HasData and GetDataForType narrow this to image
    // files afterwards.
    if (IsFileNames(type)) return data.hasUrls();
    return data.hasFormat(GetMimeFormat(type));
}

std::vector<std::string> KMClipboard::GetImageFilePaths(const QMimeData& data) {
    std::vector<std::string> paths;
    const QList<QUrl> urls = data.urls();
    for (const QUrl& url : urls) {
        // The limit counts accepted images, not URLs: with 10 other files followed by 60 images,
        // the first 49 images are returned.
        if (static_cast<int>(paths.size()) == kMaxImageFiles) break;
        if (KMIsImageFile(url)) paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

std::unique_ptr<KVMemObject> KMClipboard::GetDataForType(const QMimeData& data, const KVClipboardType& type) {
    if (!HoldsType(data, type)) return nullptr;
    if (IsFileNames(type)) {
        const std::vector<std::string> paths = GetImageFilePaths(data);
        if (paths.empty()) return nullptr;
        auto block = std::make_unique<KVMemObject>(256);
        {
            // The inner scope destroys the stream before the block is rewound and handed over.
            KVOStream out(*block);
            out << paths;
        }
        block->SetPosition(0);
        return block;
    }
    return BlockOf(ReadFormat(data, type));
}

void KMClipboard::WriteType(QMimeData& data, const KVClipboardType& type, const KVMemObject& bytes) {
    // This constructor copies the bytes, so the stored data does not depend on the caller's block
    // afterwards.
    const QByteArray block(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
    if (IsPlainText(type)) {
        const QByteArray text = ToSystemLineEnds(block);
        data.setText(QString::fromUtf8(text));
        // Both formats carry the same converted text, so a reader gets equal content whichever it
        // picks: "a\rb" is stored as "a\nb" in each.
        data.setData(QString::fromLatin1(kUtf8PlainTextFormat), text);
    } else if (IsFileNames(type)) {
        data.setUrls(ReadFileUrls(bytes));
    } else {
        data.setData(GetMimeFormat(type), block);
    }
}

bool KMClipboard::HasData(const KVClipboardType& type, int board) {
    const QMimeData* data = GetBoardData(board);
    if (!data || !HoldsType(*data, type)) return false;
    if (IsFileNames(type)) return !GetImageFilePaths(*data).empty();
    // Text or data that is present but empty counts as no data here, although GetData still
    // answers a block of length 0 for it.
    return !ReadFormat(*data, type).isEmpty();
}

void KMClipboard::PutData(const KVClipboardType& type, KVMemObject& data, int board) {
    CheckBoard(board);
    if (board == KVClipboard::kDragBoard) {
        // Merges in place, so formats of an earlier drag stay until Clear or LoadDragData removes
        // them.
        WriteType(*mDragBoard, type, data);
        return;
    }
    // setMimeData replaces everything the clipboard holds, so the new data starts as a copy.
    QClipboard& clipboard = SystemClipboard();
    auto merged = std::make_unique<QMimeData>();
    if (const QMimeData* current = clipboard.mimeData()) CopyFormats(*current, *merged);
    // Written after the old formats are copied, so the new bytes replace an older entry of the
    // same format.
    WriteType(*merged, type, data);
    // The clipboard takes ownership of the object, hence the release.
    clipboard.setMimeData(merged.release());
}

std::unique_ptr<KVMemObject> KMClipboard::GetData(const KVClipboardType& type, int board) {
    const QMimeData* data = GetBoardData(board);
    return data ? GetDataForType(*data, type) : nullptr;
}

void KMClipboard::Clear(int board) {
    CheckBoard(board);
    if (board == KVClipboard::kDragBoard) {
        mDragBoard->clear();
        return;
    }
    SystemClipboard().clear();
}

std::unique_ptr<QMimeData> KMClipboard::CopyDragData() const {
    // QDrag deletes the data it is given, so it gets a separate object and the board keeps its
    // own.
    auto copy = std::make_unique<QMimeData>();
    CopyFormats(*mDragBoard, *copy);
    return copy;
}

void KMClipboard::LoadDragData(const QMimeData& data) {
    // Loading the board from itself must stop here, because the clear below would empty the source
    // before it is copied.
    if (&data == mDragBoard.get()) return;
    mDragBoard->clear();
    CopyFormats(data, *mDragBoard);
}
