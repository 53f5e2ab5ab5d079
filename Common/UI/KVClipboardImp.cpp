#include "Common/UI/KVClipboardImp.h"

#include <algorithm>

#include "Common/Core/KVSeams.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboardType.h"

void KVClipboardImp::PutText(const KVString& text, int board) {
    KVMemObject data(256);
    // Never past the text's end, whatever an implementation's length says.
    const int length = std::clamp(GetTextLength(text), 0, text.GetLength());
    data.Write(text.c_str(), length);
    data.SetPosition(0);
    PutData(KVClipboardType::GetPlainTextType(), data, board);
}

int KVClipboardImp::GetTextLength(const KVString& text) {
    return text.GetLength();
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kClipboardImpSeam("Common.KVClipboardImp", &KVClipboardImp::IsFilled);

}  // namespace
