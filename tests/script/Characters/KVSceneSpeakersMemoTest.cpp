// The speakers kept per scene follow the text's insertions and deletions: over seeded random
// keys, restyles and typed cues, every scene's speakers and sorted names read from a text whose
// memo followed every edit equal those gathered afresh from a twin text given the same edits, by
// another of the roads a reading takes (the text, the whole text's paragraphs, the scene's own).
#include "script/Characters/KVSceneSpeakersMemo.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;
using Listing = std::vector<std::string>;

class KVSceneSpeakersMemoTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        for (std::unique_ptr<KVScript>* script : {&mFollowing, &mFresh}) {
            *script = MakeScriptWithSceneList();
            ScriptTesting::FillParagraphs(**script, ScriptTesting::ReferenceScriptParagraphs(16));
            (*script)->ScriptChanged();
        }
        FlushDeferred();
    }
    void TearDown() override {
        mFollowing.reset();
        mFresh.reset();
        SCScriptFixture::TearDown();
    }

    static KVSceneSpeakersMemo& MemoOf(KVScript& script) {
        return KVSPTextData::Of(*script.GetText()).GetSpeakersMemo();
    }

    // How a scene's speakers are read: from the text, from the whole text's paragraphs read once
    // (as a save reads every scene), or from the scene's own paragraphs over its listed range (as
    // a save reads the one scene an edit touched).
    enum Road { kFromText = 0, kFromParagraphs = 1, kFromSceneParagraphs = 2 };

    // Every scene's speakers ("NAME" in order) and sorted names, read by the road.
    static std::vector<Listing> SpeakersOf(KVScript& script, int road) {
        const KVCastListUtils utils(script);
        KVSPText& text = *script.GetText();
        std::unique_ptr<KVLaidOutParagraphs> paragraphs;
        if (road == kFromParagraphs)
            paragraphs = std::make_unique<KVLaidOutParagraphs>(text, KVLaidOutParagraphs::RangesAndStyles{});
        const std::vector<TextEngine::ParagraphExtent> extents =
            TextEngine::GetParagraphRanges(text.GetEngineRef());
        std::vector<Listing> listings;
        int index = 0;
        for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene, ++index) {
            Listing listing;
            if (road == kFromSceneParagraphs) {
                const KVGenericRange<int> range = script.GetSceneRange(index);
                std::vector<TextEngine::ParagraphExtent> own;
                for (const TextEngine::ParagraphExtent& extent : extents)
                    if (extent.start >= range.start && extent.start < range.end) own.push_back(extent);
                const KVLaidOutParagraphs scene(text, own, KVLaidOutParagraphs::RangesAndStyles{});
                listing = utils.GetSortedSpeakerNames(script.GetScene(index), range, scene);
            } else {
                listing = utils.GetSortedSpeakerNames(*scene, paragraphs.get());
            }
            listing.push_back("|");
            const KVCastMemberList cast = utils.GetSceneCastList(*scene, paragraphs.get());
            for (const KVCastMember& member : cast.GetMembers()) listing.push_back(member.name);
            listings.push_back(std::move(listing));
        }
        return listings;
    }

    // The cues as the text's own queries give them, paragraph by paragraph.
    static KVSceneSpeakersMemo::Cues CuesAskedOneByOne(KVSPText& text) {
        KVSceneSpeakersMemo::Cues cues;
        const KVParagraphIterator end = KVParagraphIterator::End(text);
        for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
            const int start = (*it).start;
            if (text.GetElementTypeAt(KVRangeSpec(start)) != Types::kCharacter) continue;
            std::string typed = KVCastListUtils::CueNameAt(text, start);
            std::string name = KVCastMemberList::ToUpperName(typed);
            if (!name.empty()) cues.push_back({std::move(name), start, std::move(typed)});
        }
        return cues;
    }

    // One random edit, the same on both texts: a character, a Return or a Delete at a random
    // place, a cue typed, or a paragraph given another element.
    void Edit(std::mt19937& random) {
        KVSPText& sample = *mFollowing->GetText();
        const int length = sample.GetTextLength();
        const int at = std::uniform_int_distribution<int>(1, std::max(1, length - 1))(random);
        const int kind = std::uniform_int_distribution<int>(0, 7)(random);
        static const KVElementTypeID kTypes[] = {Types::kCharacter, Types::kAction, Types::kSceneHeading,
                                                 Types::kDialogue};
        const KVElementTypeID type = kTypes[std::uniform_int_distribution<int>(0, 3)(random)];
        for (KVScript* script : {mFollowing.get(), mFresh.get()}) {
            KVSPText& text = *script->GetText();
            if (kind == 6) {
                script->ApplyElementOfType(type, KVRangeSpec(at), KVScript::ElementFixups::kNone,
                                           KVScript::Restyle::kYes);
                FlushDeferred();
                continue;
            }
            text.SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kHidden);
            if (kind == 7) {
                for (const char32_t c : std::u32string(U"\rZOE\r")) {
                    KVKeyEvent key(false, false, false, 0, c == U'\r' ? KVKey(KVKey::kEnter) : KVKey(c, 0));
                    text.CharTyped(key);
                }
            } else {
                KVKeyEvent key(false, false, false, 0,
                               kind == 0   ? KVKey(KVKey::kEnter)
                               : kind == 1 ? KVKey(KVKey::kDelete)
                                           : KVKey(static_cast<char32_t>(U'A' + kind), 0));
                text.CharTyped(key);
            }
            FlushDeferred();
        }
    }

    std::unique_ptr<KVScript> mFollowing;
    std::unique_ptr<KVScript> mFresh;
};

// Before, any edit forgot every scene's speakers, and a save after one key gathered them all again.
TEST_F(KVSceneSpeakersMemoTest, SpeakersKeptAcrossRandomEditsAreThoseGatheredAfresh) {
    std::size_t keptAcrossEdits = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        for (int edit = 1; edit <= 30; ++edit) {
            SCOPED_TRACE("edit " + std::to_string(edit));
            Edit(random);
            for (auto scene = mFollowing->ScenesBegin(); scene != mFollowing->ScenesEnd(); ++scene)
                if (MemoOf(*mFollowing).Find(*mFollowing->GetText(), scene->GetOffset())) ++keptAcrossEdits;
            const int road = edit % 3;
            const std::vector<Listing> following = SpeakersOf(*mFollowing, road);
            // A paragraph's name read from its known range is the one found from its start.
            KVSPText& text = *mFollowing->GetText();
            const KVLaidOutParagraphs paragraphs(text, KVLaidOutParagraphs::RangesAndStyles{});
            for (const KVLaidOutParagraphs::Paragraph& paragraph : paragraphs.GetParagraphs())
                ASSERT_EQ(KVCastListUtils::CueNameAt(text, paragraph.range.start),
                          KVCastListUtils::CueNameOf(text, paragraph.range))
                    << "paragraph at " << paragraph.range.start;
            // The text's cues, read in one walk, are those its queries give one by one.
            ASSERT_EQ(CuesAskedOneByOne(*mFollowing->GetText()),
                      MemoOf(*mFollowing).GetCues(*mFollowing->GetText()));
            MemoOf(*mFresh).Clear();
            const std::vector<Listing> fresh = SpeakersOf(*mFresh, (road + 1) % 3);
            ASSERT_EQ(fresh.size(), following.size());
            for (std::size_t scene = 0; scene < fresh.size(); ++scene)
                ASSERT_EQ(fresh[scene], following[scene]) << "scene " << scene;
        }
    }
    // Most edits leave most scenes' lists kept.
    EXPECT_GT(keptAcrossEdits, 4u * 30u * 8u);
}

// A restyle (no insertion or deletion the memo is told of) forgets everything kept.
TEST_F(KVSceneSpeakersMemoTest, ARestyleForgetsEveryKeptList) {
    SpeakersOf(*mFollowing, kFromText);
    KVSceneSpeakersMemo& memo = MemoOf(*mFollowing);
    ASSERT_GT(memo.GetKeptCount(), 10u);
    const KVScene scene = mFollowing->GetScene(3);
    mFollowing->ApplyElementOfType(Types::kAction, KVRangeSpec(scene.GetOffset()),
                                   KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
    EXPECT_EQ(nullptr, memo.Find(*mFollowing->GetText(), mFollowing->GetScene(5).GetOffset()));
    EXPECT_EQ(0u, memo.GetKeptCount());
}

}  // namespace
