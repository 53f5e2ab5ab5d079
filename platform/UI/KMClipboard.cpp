#include "platform/UI/KMClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <limits>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"

namespace {

QClipboard& SystemClipboard() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw KVException("The clipboard needs the application object", 0);
    return *QGuiApplication::clipboard();
}

bool IsPlainText(const KVClipboardType& type) {
    return type == KVClipboardType::GetPlainTextType();
}

QByteArray ReadFormat(const QMimeData& data, const KVClipboardType& type) {
    if (IsPlainText(type)) return data.hasText() ? data.text().toUtf8() : QByteArray();
    return data.data(KMClipboard::GetMimeFormat(type));
}

bool HoldsFormat(const QMimeData& data, const KVClipboardType& type) {
    if (IsPlainText(type)) return data.hasText();
    return data.hasFormat(KMClipboard::GetMimeFormat(type));
}

void WriteFormat(QMimeData& data, const KVClipboardType& type, const KVMemObject& bytes) {
    const QByteArray block(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
    if (IsPlainText(type)) {
        data.setText(QString::fromUtf8(block));
    } else {
        data.setData(KMClipboard::GetMimeFormat(type), block);
    }
}

}  // namespace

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
    return SystemClipboard().mimeData();
}

bool KMClipboard::HasData(const KVClipboardType& type, int board) {
    const QMimeData* data = GetBoardData(board);
    return data && HoldsFormat(*data, type) && !ReadFormat(*data, type).isEmpty();
}

void KMClipboard::PutData(const KVClipboardType& type, KVMemObject& data, int board) {
    CheckBoard(board);
    if (board == KVClipboard::kDragBoard) {
        WriteFormat(*mDragBoard, type, data);
        return;
    }
    // setMimeData replaces everything the clipboard holds, so the new data starts as a copy.
    QClipboard& clipboard = SystemClipboard();
    auto merged = std::make_unique<QMimeData>();
    if (const QMimeData* current = clipboard.mimeData()) CopyFormats(*current, *merged);
    WriteFormat(*merged, type, data);
    clipboard.setMimeData(merged.release());
}

std::unique_ptr<KVMemObject> KMClipboard::GetData(const KVClipboardType& type, int board) {
    const QMimeData* data = GetBoardData(board);
    if (!data || !HoldsFormat(*data, type)) return nullptr;
    const QByteArray bytes = ReadFormat(*data, type);
    if (bytes.size() > std::numeric_limits<int>::max())
        throw KVException("The clipboard data is too large", 0);
    auto block = std::make_unique<KVMemObject>(static_cast<int>(bytes.size()));
    block->Write(bytes.constData(), static_cast<int>(bytes.size()));
    block->SetPosition(0);
    return block;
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
    auto copy = std::make_unique<QMimeData>();
    CopyFormats(*mDragBoard, *copy);
    return copy;
}

void KMClipboard::LoadDragData(const QMimeData& data) {
    if (&data == mDragBoard.get()) return;
    mDragBoard->clear();
    CopyFormats(data, *mDragBoard);
}
