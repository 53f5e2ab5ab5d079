// Numbering the scenes of a screenplay text.

#include <cstdlib>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElement.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// Style IDs match by magnitude, so 5 and -5 count as the same paragraph style.
bool SameParagraphStyle(const KVStyleSheetID& a, const KVStyleSheetID& b) {
    return std::abs(a.GetParagraphStyleID()) == std::abs(b.GetParagraphStyleID());
}

}  // namespace

// What one numbering pass carries from paragraph to paragraph.
struct KVSceneNumberMgr::NumberingPass {
    const KVElement& numbered;
    ExistingNumbers existing;
    const std::string& startNumber;
    // Taken once, before any number changes. It stays usable while numbers are kept, because
    // paragraphs filled in after it take the next-number path all the same.
    int lastNumbered;
    bool pending = true;  // the next numbered paragraph takes the start number
};

KVSceneNumberRules::Parts KVSceneNumberMgr::SplitNumber(const std::string& number) {
    return KVSceneNumberRules::Split(number);
}

// The paragraphs to number are found in one walk over the paragraphs, so that numbering stays
// linear in the length of the script; the neighbour searches start at the paragraph numbered.
void KVSceneNumberMgr::NumberScenes(const KVElement& numbered, ExistingNumbers existing,
                                    const std::string& startNumber, const KVPositionSpec& start,
                                    const KVElement* restartElement) {
    if (!mText || !mParagraphDataMgr) return;
    const KVParDataInfo last(*this, kSceneNumberKind, KVPositionSpec(mText->GetTextLength()),
                             KVParDataInfo::Direction::kBackward, &numbered);
    NumberingPass pass{numbered, existing, startNumber, last.GetOffset()};
    const int first = ResolveNumberingStart(start);
    // Offsets collected before the loop stay valid through the pass, since numbering changes the
    // paragraphs' number texts and not the text they index.
    std::vector<int> restarts;
    if (restartElement) CollectElementParagraphs(*restartElement, first, restarts);
    std::vector<int> visits = StyledParagraphStarts(numbered, first);
    // The first paragraph is visited even when its style sheet differs; NumberParagraph then
    // decides by element type whether it gets a number.
    if (visits.empty() || visits.front() != first) visits.insert(visits.begin(), first);
    std::size_t restart = 0;
    for (std::size_t i = 0; i < visits.size(); ++i) {
        NumberParagraph(visits[i], pass);
        // A restart paragraph up to the next one to number makes that one start the count anew.
        const int next = i + 1 < visits.size() ? visits[i + 1] : -1;
        // With visits at 0, 100 and 300 and restarts at 50 and 250, the steps to 100 and to 300
        // both set the flag. After the last visit next is -1, so any restarts left have no effect.
        for (; restart < restarts.size() && restarts[restart] <= next; ++restart) pass.pending = true;
    }
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kSceneNumbersChanged,
                                                         mText->GetSubjectSender());
}

void KVSceneNumberMgr::NumberParagraph(int at, NumberingPass& pass) {
    // The visits were chosen by style sheet, so the type is checked here. Returning early leaves
    // pending set, and the start number waits for a paragraph of the element.
    if (mText->GetElementTypeAt(KVRangeSpec(at, at)) != pass.numbered.GetTypeID()) return;
    const KVGenericRange<int> range = mText->GetParagraphRange(at);
    KVSPParagraphRun* run = mParagraphDataMgr->GetRunAt(KVPositionSpec(range.start));
    const bool keeping = pass.existing == ExistingNumbers::kKeep;
    if (!keeping || !run || run->GetSceneNumber().empty()) {
        std::string number = pass.startNumber;
        // When renumbering, the search back meets the number this pass has just stored, so a start
        // number of 1 goes on as 2 and 3. When keeping, the number that follows may matter too.
        if (!pass.pending)
            number = keeping ? SuggestNumber(pass.lastNumbered, at, pass.numbered)
                             : GetNextNumber(at, pass.numbered);
        StoreSceneNumber(run, range, number);
    }
    // A kept number also ends the wait: with start number 1 and a first scene kept as 5, the next
    // scene without a number is worked out from 5 and does not get 1.
    pass.pending = false;
}

// The start as a paragraph start; a start at the selection start moves back to its scene's
// heading, or to the start of the text when no heading holds or precedes it.
int KVSceneNumberMgr::ResolveNumberingStart(const KVPositionSpec& start) {
    const int offset = mText->ResolveOffset(start);
    if (offset == mText->GetSelection().start) {
        const int heading = FindSceneParagraph(KVPositionSpec(offset));
        return heading < 0 ? 0 : heading;
    }
    return mText->GetParagraphRange(offset).start;
}

std::string KVSceneNumberMgr::SuggestNumber(int lastNumbered, int current, const KVElement& numbered) {
    if (GetNumberingScheme() == kLettersBefore) return SuggestPrefixedNumber(lastNumbered, current, numbered);
    return SuggestSuffixedNumber(lastNumbered, current, numbered);
}

std::string KVSceneNumberMgr::SuggestSuffixedNumber(int lastNumbered, int current,
                                                    const KVElement& numbered) {
    return SuggestNumberBetween(lastNumbered, current, numbered, &KVSceneNumberRules::Suffixed);
}

std::string KVSceneNumberMgr::SuggestPrefixedNumber(int lastNumbered, int current,
                                                    const KVElement& numbered) {
    return SuggestNumberBetween(lastNumbered, current, numbered, &KVSceneNumberRules::Prefixed);
}

std::string KVSceneNumberMgr::SuggestNumberBetween(int lastNumbered, int current, const KVElement& numbered,
                                                   BetweenRule rule) {
    // Offset 0 is tested first because there is no earlier position to search from. A lastNumbered
    // of -1 then sends the other offsets to GetNextNumber.
    if (current == 0) return {};
    if (current >= lastNumbered) return GetNextNumber(current, numbered);
    // For a paragraph start, current - 1 lies in the paragraph before, so the two searches look to
    // different sides. Between 12 and 13 the suffix rule gives 12A and the prefix rule A13.
    return rule(NumberOfNearest(current - 1, KVParDataInfo::Direction::kBackward, numbered),
                NumberOfNearest(current, KVParDataInfo::Direction::kForward, numbered));
}

std::string KVSceneNumberMgr::GetNextNumber(int current, const KVElement& numbered) {
    if (current <= 0) return {};
    // With no numbered paragraph before, Next receives an empty text and answers 1.
    return KVSceneNumberRules::Next(
        NumberOfNearest(current - 1, KVParDataInfo::Direction::kBackward, numbered));
}

std::string KVSceneNumberMgr::NumberOfNearest(int from, KVParDataInfo::Direction direction,
                                              const KVElement& numbered) {
    return KVParDataInfo(*this, kSceneNumberKind, KVPositionSpec(from), direction, &numbered).GetText();
}

void KVSceneNumberMgr::StoreSceneNumber(KVSPParagraphRun* run, const KVGenericRange<int>& range,
                                        const std::string& number) {
    if (!run) {
        // An empty number does not create a run. An existing run does take it, which clears its
        // number and keeps the run.
        if (number.empty() || !mParagraphDataMgr) return;
        run = mParagraphDataMgr->InsertRunAt(KVPositionSpec(range.start));
    }
    // Set on existing runs as well, so that the run matches the paragraph's present bounds.
    run->SetRange(range);
    run->SetSceneNumber(number);
}

void KVSceneNumberMgr::CollectElementParagraphs(const KVElement& element, int start,
                                                std::vector<int>& starts) {
    starts.clear();
    if (!mText) return;
    for (const int at : StyledParagraphStarts(element, start))
        if (mText->GetElementTypeAt(KVRangeSpec(at, at)) == element.GetTypeID()) starts.push_back(at);
}

// One walk from paragraph to paragraph, each style looked up where it starts.
std::vector<int> KVSceneNumberMgr::StyledParagraphStarts(const KVElement& element, int start) {
    std::vector<int> starts;
    const KVStyleSheetID sheet = element.GetParagraphSpec().GetStyleSheetID();
    const int length = mText->GetTextLength();
    // Beginning at the paragraph's own start includes the paragraph that holds start. An empty
    // last paragraph begins at length and is not visited.
    for (int at = mText->GetParagraphRange(start).start; at < length;) {
        if (SameParagraphStyle(mText->GetStyleSheetID(KVRangeSpec(at, at)), sheet)) starts.push_back(at);
        const int next = mText->GetParagraphRange(at).end;
        // A range that does not move forward would keep the walk at the same paragraph forever.
        if (next <= at) break;
        at = next;
    }
    return starts;
}
