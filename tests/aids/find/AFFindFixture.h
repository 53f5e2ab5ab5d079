#pragma once
// A screenplay text shown in a test display, with the find window's engine bound to it and the
// wrap questions answered by the test.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FolioText/Text/KVFolioText.h"
#include "aids/find/KVDocFindReplace.h"
#include "script/Script/KVScript.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVScriptedAlerts.h"

namespace FindTesting {

// The find engine with the answers to its questions scripted: each question takes the next
// answer (No once they have run out) and is recorded by its resource.
class AFScriptedFindReplace : public KVDocFindReplace {
public:
    using KVDocFindReplace::KVDocFindReplace;
    std::vector<bool> answers;
    std::vector<int> asked;
    // Per replacement made, whether the text's drawing was suspended meanwhile.
    std::vector<bool> replacedSuspended;

protected:
    bool ReplaceSelection(const KVString& replacement, const KVString& find) override {
        const bool replaced = KVDocFindReplace::ReplaceSelection(replacement, find);
        if (replaced) replacedSuspended.push_back(GetText() && GetText()->IsDrawingSuspended());
        return replaced;
    }
    bool AskToContinue(int resource) override {
        asked.push_back(resource);
        if (asked.size() > answers.size()) return false;
        return answers[asked.size() - 1];
    }
};

class AFFindFixture : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the script with the paragraphs and puts the caret at the offset.
    void Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs, int caret = 0);
    // One Action paragraph of the text.
    void FillText(const std::string& text, int caret = 0);
    void Select(int start, int end);
    KVGenericRange<int> Selection() const;
    std::string Content();

    // The wrap questions of the window's engine are answered No.
    std::unique_ptr<kvtest::ScriptedAlerts> mAlerts;
    std::unique_ptr<FolioTesting::FTTestPane> mDisplay;
    std::unique_ptr<AFScriptedFindReplace> mEngine;
    // The display the engine sees; null as if no window were in front.
    KVTextDisplay* mFront = nullptr;
};

}  // namespace FindTesting
