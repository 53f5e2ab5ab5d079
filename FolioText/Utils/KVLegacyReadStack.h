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

// Pushes the legacy-read flag for the life of a legacy document's read and pops it however the
// read ends.
class StLegacyReading {
public:
    StLegacyReading() { KVFolioUtils::PushLegacyRead(true); }
    ~StLegacyReading() { KVFolioUtils::PopLegacyRead(); }
    StLegacyReading(const StLegacyReading&) = delete;
    StLegacyReading& operator=(const StLegacyReading&) = delete;
};
