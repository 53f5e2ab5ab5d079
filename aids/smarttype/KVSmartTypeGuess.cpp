/*
 * Guesses whose turn it is by walking backwards to the latest cue with a name, then on to the
 * named cue before it, whose speaker is the answer. The walk reads paragraphs through a function,
 * so the version for a text only supplies a start index and a reader over KVElementParagraphs. A
 * scene heading met on the way ends the guess with an empty string.
 */
#include "aids/smarttype/KVSmartTypeGuess.h"

#include <algorithm>
#include <memory>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVCharacterElement.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Text/KVSPText.h"

namespace KVSmartTypeGuess {

namespace {

// The nearest cue at or before the index, and whether a heading lay on the way; -1 when none.
struct Found {
    int index = -1;
    std::string name;
    bool passedHeading = false;
};

// Passes over other paragraphs and over cues whose parsed name is empty. At a heading the index
// stays -1, and a negative start finds nothing.
Found PreviousCue(int from, const std::function<Paragraph(int)>& paragraphAt) {
    Found found;
    for (int i = from; i >= 0; --i) {
        const Paragraph paragraph = paragraphAt(i);
        if (paragraph.type == KVElementTypes::kSceneHeading) {
            found.passedHeading = true;
            return found;  // nothing beyond a heading can be guessed
        }
        if (paragraph.type != KVElementTypes::kCharacter) continue;
        const std::string name = KVCharacterElement::ParseName(paragraph.text, true);
        if (name.empty()) continue;
        found.index = i;
        found.name = name;
        return found;
    }
    return found;
}

}  // namespace

std::string GuessNextSpeaker(int last, const std::function<Paragraph(int)>& paragraphAt,
                             KVSmartTypeLists& lists) {
    const Found latest = PreviousCue(last, paragraphAt);
    if (latest.index < 0 || latest.passedHeading) return {};
    // Starts one paragraph before the latest cue, which would otherwise be found again. With ANNA,
    // then BEN, then the empty cue, latest is BEN and the guess is ANNA.
    const Found due = PreviousCue(latest.index - 1, paragraphAt);
    if (due.index < 0 || due.passedHeading) return {};
    return lists.IsKnownCharacter(due.name) ? due.name : std::string();
}

std::string GuessNextSpeaker(KVSPText& text, int caret, KVSmartTypeLists& lists) {
    // Held to the end of the call, as the paragraphs and the reader below refer into it.
    const std::shared_ptr<const KVElementParagraphs> walk = KVElementParagraphs::Of(text);
    const auto& paragraphs = walk->GetParagraphs();
    // The caret's own paragraph is the empty cue: the search starts with the one before it.
    const auto caretParagraph = std::upper_bound(
        paragraphs.begin(), paragraphs.end(), caret,
        [](int offset, const KVElementParagraphs::Paragraph& p) { return offset < p.range.start; });
    // upper_bound gives the paragraph after the caret's, so two less is the one before it. With
    // starts 0, 10 and 20 and the caret at 20 this is 3 - 2 = 1; with the caret in the first
    // paragraph it is -1, and no guess is made.
    const int last = static_cast<int>(caretParagraph - paragraphs.begin()) - 2;
    const auto paragraphAt = [&](int i) {
        const KVElementParagraphs::Paragraph& p = paragraphs[static_cast<std::size_t>(i)];
        KVGenericRange<int> range = p.range;
        // The closing carriage return is no part of the cue. The range is tested first, so an
        // empty one is not read before its start.
        if (range.end > range.start && text.GetCharacterAt(range.end - 1) == u'\r') --range.end;
        Paragraph read;
        read.type = p.type;
        // The search looks at the text of cues only, so no other text is fetched.
        if (p.type == KVElementTypes::kCharacter)
            read.text = text.GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                                     KVFolioText::EmbeddedMarks::kKeep)
                            .ToStdString();
        return read;
    };
    return GuessNextSpeaker(last, paragraphAt, lists);
}

}  // namespace KVSmartTypeGuess
