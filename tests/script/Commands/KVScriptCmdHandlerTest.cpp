#include "script/Commands/KVScriptCmdHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;

class TextClipboard : public KVClipboardImp {
public:
    bool HasData(const KVClipboardType& type, int) override { return data.contains(Key(type)); }
    void PutData(const KVClipboardType& type, KVMemObject& block, int) override {
        data[Key(type)] = std::string(reinterpret_cast<const char*>(block.GetData()),
                                      static_cast<std::size_t>(block.GetLength()));
    }
    std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int) override {
        if (!data.contains(Key(type))) return nullptr;
        auto block = std::make_unique<KVMemObject>();
        block->Write(data[Key(type)].data(), static_cast<int>(data[Key(type)].size()));
        block->SetPosition(0);
        return block;
    }
    void Clear(int) override { data.clear(); }
    static std::string Key(const KVClipboardType& type) { return type.GetString().StdString(); }

    std::map<std::string, std::string> data;
};

class KVScriptCmdHandlerTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        auto clipboard = std::make_unique<TextClipboard>();
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                                                 {"Rain.", Types::kAction},
                                                 {"EXT. ROAD", Types::kSceneHeading},
                                                 {"Sun.", Types::kAction}});
        mScript->ScriptChanged();
        mDocument->ClearAll();
    }
    void TearDown() override {
        mScript.reset();
        KVClipboardImp::Reset();
        SCScriptFixture::TearDown();
    }

    std::string PlainText() { return mClipboard->data[KVClipboardType::kPlainTextTypeString]; }

    TextClipboard* mClipboard = nullptr;
    std::unique_ptr<KVScript> mScript;
};

}  // namespace

TEST_F(KVScriptCmdHandlerTest, CopiedScenesGoToTheClipboardInTheGivenOrder) {
    ASSERT_EQ(2, mScript->GetSceneCount());
    KVScriptCmdHandler handler(mScript.get());
    handler.CopyScenes({mScript->GetScene(1), mScript->GetScene(0)});

    EXPECT_EQ("EXT. ROAD\rSun.INT. HOUSE\rRain.\r", PlainText());
    EXPECT_TRUE(mClipboard->data.contains(KVFolioText::kScrapType));
}

TEST_F(KVScriptCmdHandlerTest, CuttingAScenesIsOneUndoStep) {
    const std::string before = ScriptTesting::ContentOf(*mScript->GetText());
    mScript->CutScenesCommand({mScript->GetScene(0)});

    EXPECT_EQ("INT. HOUSE\rRain.\r", PlainText());
    EXPECT_EQ("EXT. ROAD\rSun.", ScriptTesting::ContentOf(*mScript->GetText()));
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mScript->GetText()));
}
