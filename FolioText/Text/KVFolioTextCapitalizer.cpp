#include "FolioText/Text/KVFolioTextCapitalizer.h"

#include <unicode/uchar.h>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// An expected offset no key has: the next key relearns the characters before it.
constexpr int kUnknownOffset = -2;

bool IsLineBreakOrTab(char16_t unit) {
    return unit == u'\t' || unit == u'\n' || unit == u'\r';
}

// The same event carrying another key and no modifiers.
void ReplaceKey(KVKeyEvent& event, const KVKey& key) {
    event = KVKeyEvent(false, false, false, event.GetTimeStamp(), key);
}

}  // namespace

KVFolioTextCapitalizer::KVFolioTextCapitalizer(KVFolioText& text) : mText(text) {}

void KVFolioTextCapitalizer::Capitalize(KVKeyEvent& event, KVGenericRange<int> selection,
                                        KVGenericRange<int> paragraph) {
    char16_t unit = event.GetKey().GetCharacter();
    const std::string characters = event.GetKey().GetCharacters();
    if (characters.size() > 1 && event.GetKey().IsCharacterKey() &&
        KVString(characters).ToUTF16().size() > 1) {
        // A phrase typed whole (an input method's commit) keeps every character: only its first
        // letter is capitalised at a paragraph's start, and the sentence checker learns the text
        // before the next key afresh.
        if (paragraph.start == selection.end && u_islower(unit)) {
            KVString capitalised(characters);
            capitalised.ToUpperUnicodeRange(0, 1);
            ReplaceKey(event, KVKey::MakeCharacterKey(capitalised.ToStdString(),
                                                      event.GetKey().GetVirtualKeyCode()));
        }
        Restart(kUnknownOffset);
        return;
    }
    if (paragraph.start == selection.end) {
        if (u_islower(unit)) {
            unit = static_cast<char16_t>(u_toupper(unit));
            ReplaceKey(event, KVKey(static_cast<char32_t>(unit), event.GetKey().GetVirtualKeyCode()));
        }
        Restart(selection.start);
    }
    if (++mExpectedOffset != selection.start) {
        Restart(selection.start);
        LearnCharactersBefore(selection);
    }
    KVKey output = event.GetKey();
    if (mChecker.ProcessCharacter(output, unit)) ReplaceKey(event, output);
}

void KVFolioTextCapitalizer::Restart(int expectedOffset) {
    mChecker.Reset();
    mExpectedOffset = expectedOffset;
}

// The checker learns the context of a caret that moved: the character before the caret, and
// the one before that when a space follows the selection.
void KVFolioTextCapitalizer::LearnCharactersBefore(KVGenericRange<int> selection) {
    const int start = selection.start;
    KVKey ignored(KVKey::kCharacterKey);
    if (start >= 2) {
        char16_t first = mText.GetCharacter(start - 2);
        if (!IsLineBreakOrTab(first) && mText.GetCharacter(selection.end) == u' ')
            mChecker.ProcessCharacter(ignored, first);
    }
    if (start >= 1) {
        char16_t second = mText.GetCharacter(start - 1);
        if (!IsLineBreakOrTab(second)) mChecker.ProcessCharacter(ignored, second);
    }
}
