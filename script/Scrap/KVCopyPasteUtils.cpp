/*
 * Builds the tag data for a copied range: an installed hook answers alone, otherwise the script's
 * tagged runs are cut to the range and written with starts counted from its beginning.
 */
#include "script/Scrap/KVCopyPasteUtils.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Scrap/KVTagsScrapHook.h"
#include "script/Script/KVScript.h"
#include "script/Tags/KVTaggedRun.h"
#include "script/Text/KVSPText.h"

std::unique_ptr<KVMemObject> KVCopyPasteUtils::GetTagsData(const KVGenericRange<int>& range,
                                                           KVFolioText& text) {
    auto* script = dynamic_cast<KVSPText*>(&text);
    if (!script || !script->GetScript() || range.IsEmpty()) return nullptr;
    if (KVTagsScrapHook* hook = KVTagsScrapHook::GetInstalled()) return hook->CopyTags(range, *script);
    std::vector<KVTaggedRun> inRange;
    for (KVTaggedRun run : script->GetScript()->GetTaggedRuns(KVRangeSpec(range))) {
        // For range 10 to 20, a run 5 to 12 is cut to 10 to 12 and written as start 0, length 2.
        run.range.start = std::max(run.range.start, range.start);
        run.range.end = std::min(run.range.end, range.end);
        // A run that merely touches the range is cut to nothing and left out, so no zero length is
        // written.
        if (run.range.end > run.range.start) inRange.push_back(run);
    }
    if (inRange.empty()) return nullptr;
    auto block = std::make_unique<KVMemObject>(256);
    {
        KVOStream out(*block);
        out << static_cast<std::int32_t>(inRange.size());
        for (const KVTaggedRun& run : inRange)
            out << static_cast<std::int32_t>(run.range.start - range.start)
                << static_cast<std::int32_t>(run.range.GetLength())
                << static_cast<std::int16_t>(run.tagNumber);
    }
    block->SetPosition(0);
    return block;
}
