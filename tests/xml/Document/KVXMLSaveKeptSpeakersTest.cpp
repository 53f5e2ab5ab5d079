// A save after keys, whose scenes' speakers were kept across the keys, writes the bytes that a
// twin of the document given the same keys writes with every speaker gathered afresh: seeded
// random keys, half of them in a character cue, each followed by both saves compared byte for
// byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Document/KVSPDocument.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

class KVXMLSaveKeptSpeakersTest : public xmltest::XMLDocumentFixture {
protected:
    std::string Save(KVSPDocument& document, const std::string& name) {
        const std::string path = PathOf(name + ".kvx");
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(path));
        return ReadFile(path);
    }
    KVSPDocument& Open(const std::string& path) {
        KVSPDocument& opened = MakeScreenplay();
        EXPECT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
        KVNotificationCenter::GetInstance().Perform();
        return opened;
    }
    static KVSceneSpeakersMemo& MemoOf(KVSPDocument& document) {
        return KVSPTextData::Of(*document.GetText()).GetSpeakersMemo();
    }
    static void Type(KVSPDocument& document, int at, const KVKey& key) {
        KVSPText& text = *document.GetText();
        text.SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent event(false, false, false, 0, key);
        text.CharTyped(event);
        KVNotificationCenter::GetInstance().Perform();
    }
};

// Before, a save after one key gathered every scene's speakers again; now the untouched scenes'
// kept lists are written, and the bytes are those of a save that gathers them all.
TEST_F(KVXMLSaveKeptSpeakersTest, ASaveAfterKeysWritesTheBytesOfATwinThatGathersAfresh) {
    KVSPDocument& made = MakeScreenplay();
    ScriptTesting::FillParagraphs(*made.GetScript(), ScriptTesting::ReferenceScriptParagraphs(20));
    KVNotificationCenter::GetInstance().Perform();
    const std::string path = PathOf("reference.kvx");
    KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
    KVSPDocument& following = Open(path);
    KVSPDocument& fresh = Open(path);
    ASSERT_EQ(Save(fresh, "fresh"), Save(following, "following"));
    std::mt19937 random(81);
    int keptScenes = 0;
    for (int key = 1; key <= 24; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        KVSPText& text = *following.GetText();
        int at = std::uniform_int_distribution<int>(1, std::max(1, text.GetTextLength() - 1))(random);
        const KVSceneSpeakersMemo::Cues& cues = MemoOf(following).GetCues(text);
        if (!cues.empty() && key % 2 == 0) {
            const auto& cue = cues[std::uniform_int_distribution<std::size_t>(0, cues.size() - 1)(random)];
            at = cue.offset + static_cast<int>(std::min<std::size_t>(cue.typed.size(), 2));
        }
        const int kind = std::uniform_int_distribution<int>(0, 4)(random);
        const KVKey typed = kind == 0   ? KVKey(KVKey::kEnter)
                            : kind == 1 ? KVKey(KVKey::kDelete)
                                        : KVKey(static_cast<char32_t>(U'K' + kind), 0);
        MemoOf(fresh).Clear();
        Type(fresh, at, typed);
        Type(following, at, typed);
        KVScript& script = *following.GetScript();
        for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
            if (MemoOf(following).Find(text, scene->GetOffset())) ++keptScenes;
        MemoOf(fresh).Clear();
        const std::string gathered = Save(fresh, "fresh");
        const std::string kept = Save(following, "following");
        ASSERT_EQ(gathered.size(), kept.size());
        ASSERT_TRUE(gathered == kept);
    }
    // The saves after the keys did write kept lists.
    EXPECT_GT(keptScenes, 24 * 10);
}

}  // namespace
