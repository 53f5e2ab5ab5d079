#pragma once
// KVSpellCheck: the spelling engine object of one text, as the background checker uses it.

#include <cstdint>
#include <utility>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVRangeRegion.h"
#include "Common/Text/KVSentence.h"
#include "Common/Text/KVTextProcessor.h"
#include "Common/Text/KVWordSeparators.h"

class KVRangeSpec;
class KVSpellCheckDocData;
class KVTextInterface;

// Posted on the engine's own centre when its cache of results changes.
inline constexpr const char* kKVUpdateSpellingCacheNotification = "Update Spelling Cache";
// Posted on the process-wide centre when the user changes the spelling options.
inline constexpr const char* kKVSpellingOptionsChangedNotification = "Spelling Options Changed";

// Holds what every engine shares: its private notification centre, the attachment marker of the
// background checker, the set of ignored ranges and the text it checks; asks for re-checks by
// posting "Invalidate Range" with the text as sender. The dictionary work is the derived
// engine's. Follows the text's destruction and then posts nothing more. Main thread only.
class KVSpellCheck : public KVObserver {
public:
    using Range = KVGenericRange<int>;
    using Priority = KVTextProcessor::Priority;

    // The marker of an engine that no background checker has attached to yet.
    static constexpr std::int32_t kUnattached = -1;
    // The marker a background checker sets when it attaches.
    static constexpr std::int32_t kAttached = 0;

    // The text is not owned and may be null.
    explicit KVSpellCheck(KVTextInterface* text);
    KVSpellCheck(const KVSpellCheck&) = delete;
    KVSpellCheck& operator=(const KVSpellCheck&) = delete;
    ~KVSpellCheck() override;

    KVNotificationCenter& GetNotificationCenter() { return mCenter; }
    std::int32_t GetAttachmentMarker() const { return mMarker; }
    void SetAttachmentMarker(std::int32_t marker) { mMarker = marker; }
    // The text checked, or null once it was destroyed.
    virtual KVTextInterface* GetText() const { return mText; }

    // ---- What the checker asks of the text ----
    // Asks for the range of the text to be checked again; a flag other than 0 makes it priority
    // work. Nothing once the text is gone.
    virtual void InvalidateRange(const KVRangeSpec& range, int flag);
    // The sentences that meet the range, in text order.
    virtual std::vector<KVSentence> GetSentences(const KVRangeSpec& range);
    // The first word at or after the offset; an empty word without a text.
    virtual KVWordSeparators::WordInfo GetWordAt(int offset);
    // The range as the text resolves it; unresolved without a text.
    virtual Range ResolveRange(const KVRangeSpec& range);
    // The sentence around the offset; its span goes to `range`. Empty without a text, `range`
    // then left as it was.
    virtual KVString GetSentenceAt(int offset, Range& range);
    // Tells the checkers that the cached results are stale ("Update Spelling Cache" on the own
    // centre), then re-checks the whole text.
    virtual void UpdateSpellingCache();
    // Follows an edit of the text, as the idle-time processor reports it: delta > 0 characters
    // inserted at offset, otherwise [offset, offset - delta) deleted. Nothing here.
    virtual void TextChanged(int offset, int delta);
    const KVRangeRegion& GetIgnoredRanges() const { return mIgnoredRanges; }
    // The spelling data of the text checked (not owned; null until set); it outlives the engine.
    KVSpellCheckDocData* GetDocData() const { return mDocData; }
    void SetDocData(KVSpellCheckDocData* data) { mDocData = data; }

    // Adds the word to the user's dictionary when the engine is ready, then re-checks the document.
    void LearnWord(const KVString& word);
    // Adds the word to the ignore list when the engine is ready, then re-checks the document.
    void IgnoreWord(const KVString& word);
    // Adds the range to the ranges whose words count as correct.
    void IgnoreRange(const Range& range);
    // Asks for the specified range of the text to be checked again.
    void Recheck(const KVRangeSpec& range, Priority priority);
    // Posts "Invalidate Range" for the range, with the text as sender; nothing once the text is gone.
    void Invalidate(const Range& range, Priority priority);

    // Whether the dictionaries are loaded (waiting for one being read).
    virtual bool IsEngineReady() const = 0;
    // The same without waiting: false while a dictionary is still being read. For the work done
    // in the background, which tries again later.
    virtual bool IsEngineReadyNow() const { return IsEngineReady(); }
    // Checks the words of the range of the text again (the range may be widened to whole words)
    // and answers whether the misspellings found there changed.
    virtual bool CheckRange(KVTextInterface& text, Range* range) = 0;
    // The ranges whose marks the last CheckRange changed, to be drawn again; `checked` is the
    // span it answered. Base: the span checked.
    virtual std::vector<Range> GetChangedMarks(const Range& checked) const { return {checked}; }
    // The first misspelled word in the range as {start, end}; {-1, -1} when there is none.
    virtual std::pair<int, int> FindMisspelling(const KVRangeSpec& range) = 0;
    // The engine's state for the query.
    virtual int GetState(int query) = 0;
    // Whether the writer has checking as one types on; on in the base.
    virtual bool IsAutoCheckOn() const { return true; }
    // Drops every mark at once (checking as one types went off); answers the ranges they covered.
    virtual std::vector<Range> ClearAllMarks() { return {}; }

    // Follows the destruction of the text.
    void Notify(const KVNotification& notification) override;

protected:
    virtual void AddLearnedWord(const KVString& word) = 0;
    virtual void AddIgnoredWord(const KVString& word) = 0;
    // The text's spelling data, where IgnoreRange keeps its ranges (saved with the text and kept
    // in step with its edits); the data set with SetDocData here. Without data the ranges stay in
    // the manager's own list.
    virtual KVSpellCheckDocData* GetRangeData() { return mDocData; }

private:
    KVNotificationCenter mCenter;
    KVTextInterface* mText;
    const void* mTextSender = nullptr;
    std::int32_t mMarker = kUnattached;
    KVRangeRegion mIgnoredRanges;
    KVSpellCheckDocData* mDocData = nullptr;
};
