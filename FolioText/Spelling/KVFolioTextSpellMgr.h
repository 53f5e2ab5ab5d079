#pragma once
// KVFolioTextSpellMgr: the spelling manager of one text object.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Spelling/KVIgnoreUncapPolicy.h"
#include "Common/Spelling/KVSpellCheck.h"

class KVFolioText;
class KVSpellCheckEngineImp;

// The spelling engine of one KVFolioText, which it holds weakly: every operation first checks that
// the text still exists and otherwise answers its empty result, so a checker or dialog that
// outlives the text never touches it. It looks the words up in a dictionary and keeps what it
// found (its marks), which move with the text's edits. No finding depends on text outside its
// paragraph, and of the text around a word only whether the word opens its sentence or repeats
// the word before it: checking the words an edit touched, and the sentence openings and doubled
// words of their paragraphs, gives what a check of the whole text would. The engine's options
// decide which findings are kept: none while checking as one types is off. Made and owned by its user,
// usually shared with the automatic checker. Main thread only.
class KVFolioTextSpellMgr : public KVSpellCheck {
public:
    // What a mark found.
    enum class Finding { kMisspelled, kUncapitalised, kDoubled };
    struct Mark {
        Range range;
        Finding finding;
        bool operator==(const Mark&) const = default;
    };

    // The policy is taken over (null: one that makes no exception); the engine is shared (null:
    // the process's).
    KVFolioTextSpellMgr(std::weak_ptr<KVFolioText> text, std::unique_ptr<KVIgnoreUncapPolicy> policy,
                        std::shared_ptr<KVSpellCheckEngineImp> dictionary = nullptr);
    ~KVFolioTextSpellMgr() override;

    // ---- Answers about the text ----
    KVTextInterface* GetText() const override;
    KVFolioText* GetFolioText() const;
    // Posts the re-check of the range with the text as sender; nothing once the text is gone.
    void InvalidateRange(const KVRangeSpec& range, int flag) override;
    KVWordSeparators::WordInfo GetWordAt(int offset) override;
    Range ResolveRange(const KVRangeSpec& range) override;
    KVString GetSentenceAt(int offset, Range& range) override;

    // ---- Checking ----
    bool IsEngineReady() const override;
    bool IsEngineReadyNow() const override;
    // Looks the words that meet the range up afresh, and the words of its paragraphs that open a
    // sentence (an edit before them may have made or unmade that); answers whether the marks
    // changed. The range becomes the span of the words looked up.
    bool CheckRange(KVTextInterface& text, Range* range) override;
    // The marks the last CheckRange added or took away.
    std::vector<Range> GetChangedMarks(const Range& checked) const override;
    // The first finding in the range, looked up afresh; {-1, -1} when none (or no text).
    std::pair<int, int> FindMisspelling(const KVRangeSpec& range) override;
    // The dictionary's replacements for the word, best first.
    std::vector<std::string> GetGuesses(const KVString& word) const;
    // 1 when the dictionary is ready, else 0.
    int GetState(int query) override;
    void TextChanged(int offset, int delta) override;
    bool IsAutoCheckOn() const override;
    std::vector<Range> ClearAllMarks() override;

    // The marks found so far, in text order.
    const std::vector<Mark>& GetMarks() const { return mMarks; }
    // The marks of the range's paragraphs as a check of them now finds them; nothing is kept.
    std::vector<Mark> FindMarks(const Range& range) const;
    const KVIgnoreUncapPolicy& GetPolicy() const { return *mPolicy; }
    KVSpellCheckEngineImp& GetEngine() const { return *mDictionary; }
    // The spell document tag of the text's spelling data; 0 without a text.
    int GetDocumentTag() const;

    // ---- Words the document accepts besides the dictionary's ----
    // Replaces them (a screenplay's character names and SmartType entries): each entry is split
    // at " ", "\\" and "-", and each part, without the punctuation around it, is accepted as
    // written, in upper case, in title case and in lower case. The text is checked again.
    void SetDocumentWords(const std::set<std::string>& entries);
    bool IsDocumentWord(const std::string& word) const { return mDocumentWords.contains(word); }

protected:
    void AddLearnedWord(const KVString& word) override;
    void AddIgnoredWord(const KVString& word) override;
    // The text's own data; none once the text is gone.
    KVSpellCheckDocData* GetRangeData() override;

private:
    // The range clipped to the text and widened to whole paragraphs.
    Range ParagraphsAround(KVFolioText& text, const Range& range) const;
    // The marks of the words of `paragraphs` that meet `words`, and those of the paragraphs'
    // sentence openings; `words` becomes the span of the whole words that meet it.
    std::vector<Mark> FindMarksIn(KVFolioText& text, const Range& paragraphs, Range& words) const;

    std::weak_ptr<KVFolioText> mText;
    std::unique_ptr<KVIgnoreUncapPolicy> mPolicy;
    std::shared_ptr<KVSpellCheckEngineImp> mDictionary;
    std::vector<Mark> mMarks;
    std::vector<Range> mChangedMarks;
    std::set<std::string> mDocumentWords;
};
