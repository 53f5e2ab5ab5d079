#pragma once
// A script of numbered scenes, each a heading "INT. ROOM <n>" and one action "Action <n>.", with
// its real scene list, an in-memory clipboard and the document's undo; for the scene pane tests.

#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVClipboardImp.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVMemoryClipboard.h"

namespace ScriptTesting {

class SCScenesFixture : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        auto clipboard = std::make_unique<kvtest::MemoryClipboard>();
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
        mScript = MakeScriptWithSceneList();
    }
    void TearDown() override {
        mScript.reset();
        KVClipboardImp::Reset();
        SCScriptFixture::TearDown();
    }
    // Replaces the text by `count` scenes (numbered from 1) and forgets the undo steps.
    void MakeScenes(int count) {
        std::vector<SCParagraph> paragraphs;
        for (int n = 1; n <= count; ++n) {
            paragraphs.push_back({Heading(n), KVElementTypes::kSceneHeading});
            paragraphs.push_back({"Action " + std::to_string(n) + ".", KVElementTypes::kAction});
        }
        FillParagraphs(*mScript, paragraphs);
        mScript->ScriptChanged();
        mDocument->ClearAll();
    }
    static std::string Heading(int n) { return "INT. ROOM " + std::to_string(n); }
    // The headings of the script's scenes, in order.
    std::vector<std::string> Headings() const {
        std::vector<std::string> headings;
        for (int i = 0; i < mScript->GetSceneCount(); ++i)
            headings.push_back(mScript->GetScene(i).GetHeading());
        return headings;
    }
    std::vector<std::string> HeadingsOf(const std::vector<int>& numbers) const {
        std::vector<std::string> headings;
        for (int n : numbers) headings.push_back(Heading(n));
        return headings;
    }

    kvtest::MemoryClipboard* mClipboard = nullptr;
    std::unique_ptr<KVScript> mScript;
};

}  // namespace ScriptTesting
