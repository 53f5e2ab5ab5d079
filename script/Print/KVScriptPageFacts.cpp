/*
 * Answers the page filters' questions from a live screenplay text. The revision questions are
 * passed on to KVRevisionUtils. Speakers are worked out here: GetSpeakers finds the paragraphs
 * that touch a page, and SpeakerOf walks back from each speech to its cue. Both read one paragraph
 * list, which is built on the first request and not refreshed.
 */
#include "script/Print/KVScriptPageFacts.h"

#include <algorithm>

#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace Types = KVElementTypes;

KVSPTextPageFacts::KVSPTextPageFacts(KVSPText& text) : mText(text) {}

KVSPTextPageFacts::~KVSPTextPageFacts() = default;

int KVSPTextPageFacts::GetPageRevisionIndex(int page) {
    return KVRevisionUtils::GetPageRevisionIndex(mText, page);
}

bool KVSPTextPageFacts::HoldsCurrentRevisions(int page) {
    return KVRevisionUtils::PageHoldsCurrentRevisions(mText, page);
}

int KVSPTextPageFacts::FindRevisionSet(const std::string& name) {
    return KVRevisionUtils::FindRevisionIndexByName(KVSPTextParts::Of(mText).GetTextData().GetRevisionMgr(),
                                                    name);
}

std::vector<KVString> KVSPTextPageFacts::GetSpeakers(int page) {
    // Built only when speakers are asked for, so a print without the character option does not pay
    // for it. SpeakerOf relies on it being there.
    if (!mParagraphs) mParagraphs = std::make_unique<KVElementParagraphs>(mText);
    const KVGenericRange<int> range =
        KVSPTextParts::Of(mText).GetPagedText().ResolveRange(KVPageRangeSpec(page));
    const std::vector<KVElementParagraphs::Paragraph>& paragraphs = mParagraphs->GetParagraphs();
    // The first paragraph that ends after the page's start; the paragraphs are in text order.
    auto first = std::upper_bound(paragraphs.begin(), paragraphs.end(), range.start,
                                  [](int offset, const KVElementParagraphs::Paragraph& paragraph) {
                                      // With a page starting at 100, a paragraph ending at 100 is
                                      // passed over, while one running from 90 to 120 is found
                                      // although it begins on the page before.
                                      return offset < paragraph.range.end;
                                  });
    // The loop stops at the first paragraph that starts at or after the page's end, so a speech
    // that crosses a page break counts on both pages.
    std::vector<KVString> speakers;
    for (auto it = first; it != paragraphs.end() && it->range.start < range.end; ++it)
        if (it->type == Types::kCharacter || it->type == Types::kDialogue)
            speakers.push_back(SpeakerOf(static_cast<std::size_t>(it - paragraphs.begin())));
    return speakers;
}

KVString KVSPTextPageFacts::SpeakerOf(std::size_t paragraph) {
    const std::vector<KVElementParagraphs::Paragraph>& paragraphs = mParagraphs->GetParagraphs();
    // The index is tested before it is lowered, so the walk starts at the paragraph itself,
    // includes 0 and does not wrap the unsigned counter.
    for (std::size_t i = paragraph + 1; i-- > 0;) {
        const KVElementTypeID type = paragraphs[i].type;
        if (type == Types::kCharacter) {
            const KVString cue = KVSPTextParts::Of(mText).GetPagedText().GetText(
                KVRangeSpec(paragraphs[i].range), false, false);
            // Removing the parentheses lets a cue such as "ANNA (V.O.)" match the plain name.
            return KVString(KVStringUtils::StripParentheses(cue.StdString()));
        }
        // Any other element ends the speech, so dialogue after an action paragraph does not take
        // the name of an earlier speaker.
        if (type != Types::kDialogue && type != Types::kParenthetical) break;
    }
    return KVString();
}
