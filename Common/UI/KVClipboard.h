#pragma once
// KVClipboard: the one way copy, cut, paste and drag code reaches the system clipboards.

#include <memory>

#include "Common/Strings/KVString.h"
#include "Common/UI/KVClipboardType.h"

class KVMemObject;
class KVStreamObject;

// Static facade over the installed KVClipboardImp. Putting does not clear the board first:
// callers that replace the clipboard's contents call Clear before putting one or more types.
// A missing type answers null or false; nothing is thrown for it. Main thread only.
class KVClipboard {
public:
    static constexpr int kGeneralBoard = 0;  // the system clipboard
    static constexpr int kDragBoard = 1;     // the data of the current drag

    static bool HasData(const KVClipboardType& type, int board = kGeneralBoard);
    // A new memory object owned by the caller, at position 0; null when the board has none.
    static std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int board = kGeneralBoard);
    static void PutData(const KVClipboardType& type, KVMemObject& data, int board = kGeneralBoard);
    // Puts the text under the plain-text type.
    static void PutText(const KVString& text, int board = kGeneralBoard);
    // Serialises the object through a data stream (the 8-byte data header, then the object's link
    // word, stream id and length-prefixed record) and puts the bytes under the type. Read it back
    // with KVIDataStream over GetData's memory object and ReadObject.
    static void PutObject(const KVClipboardType& type, KVStreamObject& object, int board = kGeneralBoard);
    static void Clear(int board = kGeneralBoard);

    KVClipboard() = delete;
};
