#pragma once
// The process-wide legacy-read flags: readers of older documents push true around their text
// reads so that embedded objects take their old-format branches. Main thread only.

namespace KVFolioUtils {

void PushLegacyRead(bool legacy);
// Popping an empty stack does nothing.
void PopLegacyRead();
// The top of the stack; false when it is empty.
bool IsLegacyRead();

}  // namespace KVFolioUtils
