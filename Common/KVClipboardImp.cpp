/*
 * Puts text on a clipboard by writing it to a memory object and handing that to PutData as plain
 * text.
 */
#include "Common/KVClipboardImp.h"

#include "Common/KVClipboardType.h"
#include "Common/Streams/KVMemObject.h"

void KVClipboardImp::PutText(const KVString& text, int board) {
    KVMemObject data(256);
    data.Write(text.c_str(), GetTextLength(text));
    // Rewinds after the write so that PutData receives the data positioned at its start.
    data.SetPosition(0);
    PutData(KVClipboardType::GetPlainTextType(), data, board);
}

int KVClipboardImp::GetTextLength(const KVString& text) {
    return text.GetLength();
}
