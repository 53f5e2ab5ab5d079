#pragma once
// KVTagsScrapHook: how copied screenplay text carries its production tags, given by the tagging layer.

#include <memory>

#include "Common/Text/KVGenericRange.h"

class KVMemObject;
class KVSPText;

// Tag numbers belong to one script, and only its tag manager knows the tags behind them; the
// screenplay text cannot name the manager, so the layer that can installs this hook. Without it,
// copies carry the bare numbers of their runs and drops that carry tags are refused. Main thread only.
class KVTagsScrapHook {
public:
    virtual ~KVTagsScrapHook() = default;

    // The installed hook; null when none is.
    static KVTagsScrapHook* GetInstalled();
    // Replaces the hook (null removes it); answers the one it replaced.
    static std::unique_ptr<KVTagsScrapHook> Install(std::unique_ptr<KVTagsScrapHook> hook);

    // The record of the tags of the range of the text; null when the range holds no tagged run.
    virtual std::unique_ptr<KVMemObject> CopyTags(const KVGenericRange<int>& range, KVSPText& text) = 0;
    // Whether the text can take pasted tags (its script has a tag manager).
    virtual bool CanPasteTags(KVSPText& text) = 0;
    // After the copied text went into the range: the record's tags join the text's script and the
    // range's runs get numbers of its own. Data that is no such record (copied by an older version)
    // leaves the pasted text untagged, since its numbers name another script's tags.
    virtual void PasteTags(const KVMemObject& data, const KVGenericRange<int>& range, KVSPText& text) = 0;
};
