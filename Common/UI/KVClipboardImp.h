#pragma once
// KVClipboardImp: the platform's clipboard behind the KVClipboard facade.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Strings/KVString.h"

class KVClipboardType;
class KVMemObject;

// Replaceable singleton with no default instance: the platform installs a creator (Linux:
// KMClipboard) and tests install fakes with SetInstance. Boards are numbered: 0 is the general
// clipboard, 1 the drag clipboard (see KVClipboard). Putting never clears a board first. Main
// thread only.
class KVClipboardImp : public KVAbstractSingleton<KVClipboardImp> {
public:
    ~KVClipboardImp() override = default;

    // Whether the board holds data of the type (present and longer than 0 bytes).
    virtual bool HasData(const KVClipboardType& type, int board) = 0;
    // Puts the string's bytes (GetTextLength of them) under the plain-text type.
    virtual void PutText(const KVString& text, int board);
    // Puts the memory object's bytes (all of them, whatever its position) under the type.
    virtual void PutData(const KVClipboardType& type, KVMemObject& data, int board) = 0;
    // A new memory object holding the board's data of the type, at position 0; null when the
    // board has none of that type.
    virtual std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int board) = 0;
    // Empties the board.
    virtual void Clear(int board) = 0;
    // The byte length of the text.
    virtual int GetTextLength(const KVString& text);
};
