/*
 * Takes a snapshot of a text's paragraphs in the constructor and answers later questions from it
 * by position. The lookups all go through FindStart, which tries the neighbourhood of the last hit
 * before a binary search; those given a whole range also require its end to match. The const
 * lookups update the remembered hit and the list of known differences, so threads sharing one
 * object would need a lock of their own.
 */
#include "xml/Text/KVXMLParagraphFormats.h"

#include <algorithm>

#include "FolioText/Paragraphs/KVParagraphDescReader.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/select/TEParagraphExtents.h"

KVXMLParagraphFormats::KVXMLParagraphFormats(KVFolioText& text)
    : KVXMLParagraphFormats(text, TextEngine::GetParagraphRanges(text.GetEngineRef())) {}

KVXMLParagraphFormats::KVXMLParagraphFormats(KVFolioText& text,
                                             const std::vector<TextEngine::ParagraphExtent>& extents,
                                             bool lastEndsWithBreak) {
    std::vector<KVGenericRange<int>> whole;
    whole.reserve(extents.size());
    for (const TextEngine::ParagraphExtent& extent : extents)
        whole.emplace_back(static_cast<int>(extent.start), static_cast<int>(extent.end));
    // Descs and kinds run parallel to `whole`: index i means the same paragraph in all three,
    // which the loop below relies on.
    std::vector<int> kinds;
    const std::vector<KVParagraphDesc> descs = KVParagraphDescReader::Read(text, whole, &kinds);
    // Extents {0, 6} and {6, 10} give the ranges {0, 5} and {6, 10}, or {6, 9} for the second when
    // the last ends with its break too.
    mParagraphs.reserve(whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Every paragraph but the last ends with its break.
        const int end = i + 1 < whole.size() || lastEndsWithBreak ? whole[i].end - 1 : whole[i].end;
        const KVStyleSheetID styleSheet = descs[i].GetStyleSheetID();
        // At a caret no later paragraph run is looked at: the style sheet is consistent there.
        mParagraphs.push_back(
            {{whole[i].start, end},
             descs[i],
             KVStyleSheetID(styleSheet.GetStyleID(), styleSheet.GetParagraphStyleID(), true),
             kinds[i]});
    }
}

const KVXMLParagraphFormats::Paragraph* KVXMLParagraphFormats::FindStart(int position) const {
    // A write asks about the paragraphs in text order, a few times each: the last one found or the
    // one after it is most often the answer.
    for (std::size_t i = mLastFound; i < mParagraphs.size() && i <= mLastFound + 1; ++i) {
        if (mParagraphs[i].range.start != position) continue;
        mLastFound = i;
        return &mParagraphs[i];
    }
    // The binary search needs the paragraphs sorted by start, which holds as long as the extents
    // came in text order. A miss leaves mLastFound as it was.
    const auto found = std::lower_bound(mParagraphs.begin(), mParagraphs.end(), position,
                                        [](const Paragraph& p, int start) { return p.range.start < start; });
    if (found == mParagraphs.end() || found->range.start != position) return nullptr;
    mLastFound = static_cast<std::size_t>(found - mParagraphs.begin());
    return &*found;
}

const KVXMLParagraphFormats::Paragraph* KVXMLParagraphFormats::Find(KVGenericRange<int> paragraph) const {
    const Paragraph* found = FindStart(paragraph.start);
    // A paragraph kept as {6, 10} is not found for {6, 8}: a caller's stale or partial range gets
    // null instead of another range's format.
    return found && found->range.end == paragraph.end ? found : nullptr;
}

const KVGenericRange<int>* KVXMLParagraphFormats::FindParagraphStartingAt(int position) const {
    const Paragraph* found = FindStart(position);
    return found ? &found->range : nullptr;
}

const KVParagraphDesc* KVXMLParagraphFormats::FindDesc(KVGenericRange<int> paragraph) const {
    const Paragraph* found = Find(paragraph);
    return found ? &found->desc : nullptr;
}

const KVStyleSheetID* KVXMLParagraphFormats::FindStyleSheetAtStart(KVGenericRange<int> paragraph) const {
    const Paragraph* found = Find(paragraph);
    return found ? &found->atStart : nullptr;
}

bool KVXMLParagraphFormats::DiffersFromElement(KVGenericRange<int> paragraph, const void* element,
                                               int spaceBeforeLines,
                                               const std::function<bool()>& differs) const {
    const Paragraph* found = Find(paragraph);
    // Without a kind there is nothing to share an answer by, so these paragraphs ask each time and
    // add nothing to the list.
    if (!found || found->kind < 0) return differs();
    for (const Difference& known : mDifferences)
        if (known.kind == found->kind && known.element == element &&
            known.spaceBeforeLines == spaceBeforeLines)
            return known.differs;
    // `differs` must depend on nothing beyond the three compared values, since its answer is
    // reused for later paragraphs that match them.
    const bool answer = differs();
    mDifferences.push_back({found->kind, element, spaceBeforeLines, answer});
    return answer;
}
