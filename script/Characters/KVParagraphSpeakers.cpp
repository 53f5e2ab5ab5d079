/*
 * Answers come from a map of paragraphs keyed by start offset. A lookup first drops the map if the
 * text has changed, then tries the kept paragraphs, and only then walks backwards through the
 * text. The walk stores what it read, so later speeches can stop at a kept neighbour.
 */
#include "script/Characters/KVParagraphSpeakers.h"

#include <utility>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPText.h"

namespace {

bool IsSpeech(KVElementTypeID type) {
    return type == KVElementTypes::kDialogue || type == KVElementTypes::kParenthetical;
}

}  // namespace

void KVParagraphSpeakers::Follow(KVSPText& text) {
    const KVSPTextStamp now = KVSPTextStamp::Of(text);
    if (now == mState) return;
    mByStart.clear();
    mState = now;
}

const KVParagraphSpeakers::Paragraph* KVParagraphSpeakers::Containing(int position) const {
    // The last paragraph starting at or before the position is the only candidate. Kept paragraphs
    // may have gaps: with 0 to 10 and 25 to 40 kept, position 12 finds the first, but lies past
    // its end and gives null.
    auto after = mByStart.upper_bound(position);
    if (after == mByStart.begin()) return nullptr;
    const auto& [start, paragraph] = *std::prev(after);
    return position >= start && position < paragraph.end ? &paragraph : nullptr;
}

const std::string& KVParagraphSpeakers::SpeakerAt(KVSPText& text, int position) {
    Follow(text);
    if (const Paragraph* kept = Containing(position)) return kept->name;
    return Read(text, text.GetParagraphRange(position)).name;
}

const KVParagraphSpeakers::Paragraph& KVParagraphSpeakers::Read(KVSPText& text, KVGenericRange<int> range) {
    // The speeches walked back over, the latest first; they all have the speaker found.
    std::vector<KVGenericRange<int>> speeches;
    std::string name;
    for (KVGenericRange<int> at = range;;) {
        if (at.start != range.start) {
            if (const Paragraph* kept = Containing(at.start)) {
                // A kept paragraph that carries no speaker ends the walk with an empty name.
                if (kept->carries) name = kept->name;
                break;
            }
        }
        const KVElementTypeID type = text.GetElementTypeAt(KVRangeSpec(at.start));
        if (type == KVElementTypes::kCharacter) {
            name = KVCastListUtils::CueNameAt(text, at.start);
            mByStart[at.start] = Paragraph{at.end, name, true};
            break;
        }
        if (!IsSpeech(type)) {
            mByStart[at.start] = Paragraph{at.end, std::string(), false};
            break;
        }
        speeches.push_back(at);
        // A speech at the very start has no cue, so it is kept with an empty name.
        if (at.start == 0) break;
        const KVGenericRange<int> before = text.GetParagraphRange(at.start - 1);
        // Stops the walk if the range before does not start earlier, which would otherwise loop
        // forever.
        if (before.start >= at.start) break;
        at = before;
    }
    for (const KVGenericRange<int>& speech : speeches)
        mByStart[speech.start] = Paragraph{speech.end, name, true};
    // The first pass either stored this paragraph or put it among the speeches, so the entry
    // exists.
    return mByStart.at(range.start);
}
