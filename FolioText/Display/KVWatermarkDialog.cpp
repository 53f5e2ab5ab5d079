/*
 * Reads and replaces the watermark of a document's paged text for a modal dialog, and cuts text to
 * the permitted length. SetWatermark and Limit are independent: the text is stored at whatever
 * length it arrives.
 */
#include "FolioText/Display/KVWatermarkDialog.h"

#include "Common/Core/KVSeams.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"

namespace {

const KVSeamDeclaration kWatermarkDialogSeam("FolioText.KVWatermarkDialogFactory",
                                             [] { return KVWatermarkDialogFactory::IsFilled(); });

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

std::string KVWatermarkDialog::GetWatermark() const {
    KVMultiPageText* text = mDocument ? mDocument->GetText() : nullptr;
    return text ? text->GetWatermarkText().ToStdString() : std::string();
}

void KVWatermarkDialog::SetWatermark(const std::string& text) {
    if (!mDocument) return;
    KVFolioDocument& document = *mDocument;
    // Cleared before the notification goes out, so an observer that calls SetWatermark again finds
    // no document and stores nothing.
    mDocument = nullptr;
    if (KVMultiPageText* pages = document.GetText()) {
        pages->SetWatermarkText(KVString(text));
        KVNotificationCenter::GetInstance().PostNotification(kWatermarkChanged, pages->GetSubjectSender());
    }
    document.SetModified(true);
    document.InvalidateWindow();
}

std::u16string KVWatermarkDialog::Limit(const std::u16string& text) {
    if (text.size() <= static_cast<std::size_t>(kMaximumLength)) return text;
    std::size_t length = kMaximumLength;
    // For 60 units the cut falls after unit 56; if that is a high surrogate, its partner is unit
    // 57, past the cut, so 56 units are kept.
    if (IsHighSurrogate(text[length - 1])) --length;
    return text.substr(0, length);
}
