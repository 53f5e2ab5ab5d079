#pragma once
// KVScriptPageFacts: what the print filters of a screenplay ask of its pages.

#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"

class KVElementParagraphs;
class KVSPText;

// The answers the page filters (KVScriptPageFilter) take about each page (from 0, as laid out),
// kept apart from the filters so that their rules read and test on their own.
class KVScriptPageFacts {
public:
    KVScriptPageFacts() = default;
    KVScriptPageFacts(const KVScriptPageFacts&) = delete;
    KVScriptPageFacts& operator=(const KVScriptPageFacts&) = delete;
    virtual ~KVScriptPageFacts() = default;

    // The index of the revision set that governs the page; -1 when none does.
    virtual int GetPageRevisionIndex(int page) = 0;
    // Whether text of a revision set from the last full revision on lies on the page.
    virtual bool HoldsCurrentRevisions(int page) = 0;
    // The index of the set named `name`, else the active set's; -1 when there is no set.
    virtual int FindRevisionSet(const std::string& name) = 0;
    // The speaker of every Character and Dialogue paragraph on the page, in text order, without
    // the parenthetical extension (empty for a speech without its cue).
    virtual std::vector<KVString> GetSpeakers(int page) = 0;
};

// The facts of a screenplay text's pages. The speakers are found in one walk over the text's
// paragraphs, made on first use; the text must not change while the object is used.
class KVSPTextPageFacts : public KVScriptPageFacts {
public:
    explicit KVSPTextPageFacts(KVSPText& text);
    ~KVSPTextPageFacts() override;

    int GetPageRevisionIndex(int page) override;
    bool HoldsCurrentRevisions(int page) override;
    int FindRevisionSet(const std::string& name) override;
    // A Dialogue paragraph's speaker is the Character paragraph reached walking back over
    // Dialogue and Parenthetical paragraphs; another element met first leaves it empty.
    std::vector<KVString> GetSpeakers(int page) override;

private:
    KVString SpeakerOf(std::size_t paragraph);

    KVSPText& mText;
    std::unique_ptr<KVElementParagraphs> mParagraphs;
};
