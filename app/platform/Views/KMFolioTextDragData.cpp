/*
 * Turns a range of a text into the bytes a drop asks for, one format at a time. formats() lists
 * the names on offer, and Make() produces the bytes for one name: a serialized scrap, the range's
 * tags, or plain text. The text is looked up through its weak pointer on each call, so a text that
 * has gone yields empty bytes.
 */
#include "app/platform/Views/KMFolioTextDragData.h"

#include <memory>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/UI/KMClipboard.h"
#include "script/Scrap/KVCopyPasteUtils.h"
#include "script/Scrap/KVSPDropHandler.h"

namespace {

// This QByteArray constructor copies the bytes, so the result outlives the block, which Make
// destroys as it returns.
QByteArray BytesOf(const KVMemObject& block) {
    return QByteArray(reinterpret_cast<const char*>(block.GetData()), block.GetLength());
}

const QString& ScrapFormat() {
    static const QString format = QString::fromLatin1(KVFolioText::kScrapType);
    return format;
}

const QString& TagsFormat() {
    static const QString format = QString::fromLatin1(KVSPDropHandler::kTagsScrapType);
    return format;
}

}  // namespace

KMFolioTextDragData::KMFolioTextDragData(KMFolioTextView* source, std::weak_ptr<KVFolioText> text,
                                         KVGenericRange<int> range)
    : mSource(source), mText(std::move(text)), mRange(range) {}

// The view's drag types under their MIME names, plain text under both of its names.
QStringList KMFolioTextDragData::formats() const {
    // Built on the first call and shared by all instances afterwards, so the view's drag types are
    // asked for once.
    static const QStringList names = [] {
        QStringList list;
        for (const std::string& type : KMFolioTextView::GetDragTypes()) {
            list.append(KMClipboard::GetMimeFormat(KVClipboardType(KVString(type))));
            if (IsPlainTextFormat(list.back()))
                list.append(QString::fromLatin1(KMClipboard::kUtf8PlainTextFormat));
        }
        return list;
    }();
    return names;
}

KVFolioText* KMFolioTextDragData::GetText() const {
    return mText.lock().get();
}

QByteArray KMFolioTextDragData::Make(const QString& mimeType) const {
    // Holding the text here keeps it alive until the bytes are made, even if its owners let go of
    // it meanwhile.
    const std::shared_ptr<KVFolioText> text = mText.lock();
    if (!text || mRange.IsEmpty()) return {};
    if (mimeType == ScrapFormat()) {
        std::unique_ptr<KVFolioScrapText> scrap = text->CopyToNewScrap(KVRangeSpec(mRange));
        if (!scrap) return {};
        KVMemObject block(256);
        {
            // The inner scope ends the stream before the block's bytes are read below.
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        return BytesOf(block);
    }
    if (mimeType == TagsFormat()) {
        const std::unique_ptr<KVMemObject> tags = KVCopyPasteUtils::GetTagsData(mRange, *text);
        return tags ? BytesOf(*tags) : QByteArray();
    }
    // Whatever is neither the scrap nor the tags format lands here, so both plain text names
    // answer the same bytes.
    const KVString plain = text->GetText(KVRangeSpec(mRange), KVFolioText::CaseMapping::kAsStored,
                                         KVFolioText::EmbeddedMarks::kStrip);
    return QByteArray(plain.c_str(), plain.GetLength());
}
