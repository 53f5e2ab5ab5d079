/*
 * Each call to Next draws a kind of edit from the digit string, then the offsets, words or keys
 * that kind needs, and applies the edit to the participant's text. All draws go through Pick and
 * so through one seeded generator. The sequence therefore depends on the seed, the kinds, and the
 * text lengths and element counts met on the way. The returned string records the edit, so a run
 * can be followed step by step.
 */
#include "tests/collab/support/CLEditStream.h"

#include <algorithm>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"

namespace collabtest {

using Range = KVGenericRange<int>;

namespace {

// The offset moved past the end of a tag ("w<digits>q") it falls inside.
int OutsideTags(const std::string& text, int at) {
    // In "ab w12q c" the tag covers offsets 3 to 6, so 4, 5 and 6 become 7, while 3 stays because
    // it lies before the 'w'.
    for (std::size_t start = text.find('w'); start != std::string::npos; start = text.find('w', start + 1)) {
        std::size_t end = start + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // At least one digit and a closing 'q' are needed, so the 'w' of "slowly" is passed over.
        // The size is tested before text[end] is read.
        if (end == start + 1 || end >= text.size() || text[end] != 'q') continue;
        if (static_cast<int>(start) < at && at <= static_cast<int>(end)) return static_cast<int>(end) + 1;
    }
    return at;
}

}  // namespace

std::string EditStream::Next(CLParticipant& participant) {
    mLastTyped.clear();
    KVSPText& text = *participant.text;
    const int length = text.GetTextLength();
    // The length itself can be drawn, so edits also land at the very end, and an empty text gives
    // 0.
    const auto offset = [&] { return Pick(0, length); };
    // A range spans at most 24 offsets and is cut at the text's end: with length 100, start 90 and
    // 24 drawn it is 90-100. It can be empty.
    const auto range = [&] {
        const int start = offset();
        return Range(start, std::min(length, start + Pick(0, 24)));
    };
    // The string must hold at least one digit, or Pick gets a range that runs backwards. Repeating
    // a digit makes it likelier: "224" types a word in two draws of three.
    const int kind = mKinds[static_cast<std::size_t>(Pick(0, static_cast<int>(mKinds.size()) - 1))] - '0';
    switch (kind) {
        case 0:
        case 1: {
            const Range r = range();
            text.SetSelection(KVRangeSpec(r), false);
            return "select " + std::to_string(r.start) + "-" + std::to_string(r.end);
        }
        case 2:
        case 3: {
            static const char* const kWords[] = {"door ", "Ann ",    "slowly",
                                                 "BOB",   "(beat) ", "\xC3\xA9t\xC3\xA9 "};
            std::string word = kWords[Pick(0, 5)];
            // The plain word is drawn even when a tag replaces it, so tagging takes no draw away
            // from the generator. The counter rises first, so the first tag is "w1q ", and
            // mLastTyped keeps the trailing space.
            if (mTagged) word = mLastTyped = "w" + std::to_string(++mTyped) + "q ";
            text.TypeText(KVString(word));
            return "type " + word;
        }
        case 4: {
            static const char* const kKeys[] = {"Enter", "Tab", "a", "Z", " "};
            const std::string key = kKeys[Pick(0, 4)];
            KVKeyEvent event{KVKey(key)};
            text.CharTyped(event);
            return "key " + key;
        }
        case 5: {
            const Range r = range();
            text.DeleteText(KVRangeSpec(r));
            return "delete " + std::to_string(r.start) + "-" + std::to_string(r.end);
        }
        case 6: {
            const Range r = range();
            text.SetText(KVString("PASTED\rline"), KVRangeSpec(r));
            return "replace " + std::to_string(r.start) + "-" + std::to_string(r.end);
        }
        case 7: {
            const auto& elements = text.GetElements().GetElements();
            if (elements.empty()) return "no elements";
            const KVElement& element = elements[static_cast<std::size_t>(Pick(0, int(elements.size()) - 1))];
            text.ApplyElement(element, KVSelectionRangeSpec(), KVElementFixups::kApply,
                              KVElementRestyle::kYes, KVElementSceneNumbers::kClear);
            return "element " + element.GetName();
        }
        case 8: {
            const Range r = range();
            KVFontDesc font;
            font.SetStyle(Pick(0, 1) ? KVFontSpec::kBold : 0);
            text.SetFontDesc(font, KVRangeSpec(r), KVFolioText::UndoRecording::kRecord);
            return "font " + std::to_string(r.start) + "-" + std::to_string(r.end);
        }
        default: {
            int at = offset();
            // A tagged word stays whole: nothing is put in between its letters (the tagged runs'
            // text is ASCII, so its offsets are those of the text).
            if (mTagged) at = OutsideTags(CLSharedScriptsFixture::PlainTextOf(text), at);
            text.SetSelection(KVRangeSpec(at), false);
            text.TypeText(KVString("x"));
            return "type x at " + std::to_string(at);
        }
    }
}

}  // namespace collabtest
