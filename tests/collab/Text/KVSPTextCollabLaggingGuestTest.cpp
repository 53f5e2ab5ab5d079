// A guest typing faster than its own keys come back: its copy lags behind what its writer typed,
// and what the script pane decides from the copy must not lose a key.
#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Keys/KVKeyHandler.h"
#include "script/Panes/KVScriptPaneKeyHandler.h"
#include "script/Text/KVSPText.h"
#include "tests/collab/support/CLSharedScripts.h"

namespace {

const std::vector<std::string> kScript = {"INT. KITCHEN - DAY", "Ann pours coffee."};

// The general handler behind the script pane's: the key goes to the text.
class TypingHandler : public KVKeyHandler {
public:
    TypingHandler(KVSPText& text, const KVKeyEvent& event) : mText(text), mEvent(event) {}
    bool HandleKey() override {
        mText.CharTyped(mEvent);
        return true;
    }

private:
    KVSPText& mText;
    KVKeyEvent mEvent;
};

class KVSPTextCollabLaggingGuestTest : public collabtest::CLSharedScriptsFixture {
protected:
    // A key as the script pane hands it on: a space through the pane's space handler.
    static void Press(KVSPText& text, char c) {
        KVKeyEvent event(false, false, false, 0, KVKey(static_cast<char32_t>(c), 0));
        if (c == ' ') {
            KVScriptPaneSpaceKeyHandler(text, event, std::make_unique<TypingHandler>(text, event))
                .HandleKey();
            return;
        }
        text.CharTyped(event);
    }
};

// Before, a guest that typed a word and a space into a new paragraph before its letters came back
// saw the paragraph still empty on its copy: the pane gave the space to SmartType, which took
// nothing, and the space was lost on every copy. A space typed into a paragraph truly empty still
// types nothing, wherever it was typed.
TEST_F(KVSPTextCollabLaggingGuestTest, ASpaceTypedBeforeTheGuestsLettersCameBackIsKept) {
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    for (std::size_t typing : {std::size_t{1}, std::size_t{0}}) {
        SCOPED_TRACE(typing);
        KVSPText& text = *mParticipants[typing].text;
        const std::string before = TextOf(mParticipants[0]);
        text.SetSelection(KVRangeSpec(text.GetTextLength()), false);
        Press(text, '\r');
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        // Into the empty paragraph: a space (nothing), then a word and a space and a word at once.
        Press(text, ' ');
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        for (char c : std::string("Hi there")) Press(text, c);
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        EXPECT_EQ(TextOf(mParticipants[0]), before + "\rHi there");
    }
}

}  // namespace
