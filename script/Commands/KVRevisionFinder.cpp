#include "script/Commands/KVRevisionFinder.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"

int KVRevisionFinder::FindNextMark(KVFolioText& text, const KVRangeSpec& range, std::int32_t mark) {
    const KVGenericRange<int> resolved = text.ResolveRange(range);
    if (resolved.IsUnresolved() || resolved.IsEmpty()) return kNotFound;
    KVStyleRunIterator runs(text, KVRangeSpec(resolved));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next())
        if (run->GetCustomStyle() == mark && run->GetEnd() > resolved.start)
            return std::max(static_cast<int>(run->GetStart()), resolved.start);
    return kNotFound;
}
