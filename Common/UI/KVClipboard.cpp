/*
 * Passes clipboard calls to the installed platform clipboard, which is looked up again on each
 * call, so nothing is cached here. Only PutObject does work of its own: it turns an object into
 * bytes and then joins the PutData path.
 */
#include "Common/UI/KVClipboard.h"

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/UI/KVClipboardImp.h"

bool KVClipboard::HasData(const KVClipboardType& type, int board) {
    return KVClipboardImp::GetInstance().HasData(type, board);
}

std::unique_ptr<KVMemObject> KVClipboard::GetData(const KVClipboardType& type, int board) {
    return KVClipboardImp::GetInstance().GetData(type, board);
}

void KVClipboard::PutData(const KVClipboardType& type, KVMemObject& data, int board) {
    KVClipboardImp::GetInstance().PutData(type, data, board);
}

void KVClipboard::PutText(const KVString& text, int board) {
    KVClipboardImp::GetInstance().PutText(text, board);
}

void KVClipboard::PutObject(const KVClipboardType& type, KVStreamObject& object, int board) {
    KVMemObject data(256);
    {
        // The inner block ends the stream's life before the memory object it writes to is rewound
        // and handed on.
        KVODataStream stream(data);
        stream.WriteObject(object);
    }
    data.SetPosition(0);
    PutData(type, data, board);
}

void KVClipboard::Clear(int board) {
    KVClipboardImp::GetInstance().Clear(board);
}
