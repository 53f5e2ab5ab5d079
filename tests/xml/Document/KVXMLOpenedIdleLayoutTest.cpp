// An opened native file is laid out only as far as it is shown or asked for: the read leaves its
// lines marked, a window lays out the pages it shows and the idle layout the rest, and every query
// of a later page (the page count, the laid-out paragraphs a save and the navigator read, a page's
// range) lays the text out first. Whatever the order of edits, idle slices and queries, the pages
// are those a fresh layout of the same text gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "FolioText/Text/KVIdleLayout.h"
#include "engine/layout/TELineLayout.h"
#include "script/Document/KVSPDocument.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using ScriptTesting::SCPlacedLine;

// A text's pages as a reader meets them: every line's page and place, and each page's start.
struct LaidOutPages {
    std::vector<SCPlacedLine> lines;
    std::vector<int> pageStarts;
};

class KVXMLOpenedIdleLayoutTest : public xmltest::XMLDocumentFixture {
protected:
    // The reference screenplay saved as a native file; answers its path.
    std::string SavedReference(int scenes) {
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), ScriptTesting::ReferenceScriptParagraphs(scenes));
        KVNotificationCenter::GetInstance().Perform();
        return Save(made, "reference");
    }
    std::string Save(KVSPDocument& document, const std::string& name) {
        const std::string path = PathOf(name + ".kvx");
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(path));
        return path;
    }
    // The page count and each page's range, asked first (as a print or the Go To Page dialog asks),
    // then the lines; the text is laid out by the first query.
    static LaidOutPages PagesOf(KVSPText& text) {
        LaidOutPages pages;
        const int count = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
        for (int page = 0; page < count; ++page) pages.pageStarts.push_back(text.GetPageRange(page).start);
        pages.lines = ScriptTesting::PlacedLinesOf(text);
        return pages;
    }
    // The pages of the text saved and opened again, laid out from nothing.
    LaidOutPages FreshPagesOf(KVSPDocument& document) {
        KVSPDocument& fresh = OpenScreenplay(Save(document, "fresh-" + std::to_string(++mFresh)));
        return PagesOf(*fresh.GetText());
    }
    static void ExpectSamePages(const LaidOutPages& read, const LaidOutPages& fresh) {
        EXPECT_EQ(read.pageStarts, fresh.pageStarts);
        ASSERT_EQ(read.lines.size(), fresh.lines.size());
        for (std::size_t i = 0; i < read.lines.size(); ++i)
            ASSERT_EQ(read.lines[i], fresh.lines[i]) << "line " << i;
    }
    static bool HasMarkedBlocks(KVSPText& text) { return TextEngine::HasMarkedBlocks(text.GetEngineRef()); }
    // What a window does after a key: the text laid out down to a page below the caret.
    static void LayOutAroundCaret(KVSPText& text) {
        const KVGenericRect<int> caret =
            text.GetCharacterRect(KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument,
                                  KVRangeSpec(text.GetSelection().start));
        TextEngine::LayOutThrough(text.GetEngineRef(), caret.y + caret.height + 2 * 792);
    }

    int mFresh = 0;
};

// Before, the read laid out and paginated every page before the file's window could show.
TEST_F(KVXMLOpenedIdleLayoutTest,
       AnOpenedScriptLeavesItsLinesForTheViewsAndItsPagesAreAFreshLayoutsWhenAsked) {
    const std::string path = SavedReference(124);
    KVSPDocument& opened = OpenScreenplay(path);
    KVSPText& text = *opened.GetText();
    EXPECT_TRUE(HasMarkedBlocks(text));
    EXPECT_EQ(1, text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut));
    const LaidOutPages pages = PagesOf(text);
    EXPECT_FALSE(HasMarkedBlocks(text));
    EXPECT_GT(pages.pageStarts.size(), 100u);
    KVSPDocument& made = OpenScreenplay(path);
    ExpectSamePages(pages, PagesOf(*made.GetText()));
}

// The range of a page not laid out yet (what Go To Page and a page range of a print read) is that
// page's once laid out.
TEST_F(KVXMLOpenedIdleLayoutTest, ThePageRangeOfAPageNotLaidOutYetIsThatOfAFreshLayout) {
    const std::string path = SavedReference(124);
    KVSPText& opened = *OpenScreenplay(path).GetText();
    TextEngine::LayOutThrough(opened.GetEngineRef(), 2 * 792);
    const KVGenericRange<int> range = opened.GetPageRange(60);
    const LaidOutPages fresh = PagesOf(*OpenScreenplay(path).GetText());
    ASSERT_GT(fresh.pageStarts.size(), 61u);
    EXPECT_EQ(fresh.pageStarts[60], range.start);
    EXPECT_EQ(fresh.pageStarts[61], range.end);
}

// The laid-out paragraphs (a save's scene pages, the cast lists, the navigator's page column) of a
// text just opened: each paragraph's page and height are a fresh layout's. Before, the blocks
// were laid out one by one as each paragraph's bounds were asked for, and the pages differed.
TEST_F(KVXMLOpenedIdleLayoutTest, TheLaidOutParagraphsOfAnOpenedScriptAreAFreshLayouts) {
    const std::string path = SavedReference(124);
    KVSPText& opened = *OpenScreenplay(path).GetText();
    const KVLaidOutParagraphs read(opened);
    KVSPText& fresh = *OpenScreenplay(path).GetText();
    fresh.GetPageCount(KVFolioText::PageLayout::kLayOut);
    const KVLaidOutParagraphs laidOut(fresh);
    ASSERT_EQ(read.GetParagraphs().size(), laidOut.GetParagraphs().size());
    for (std::size_t i = 0; i < read.GetParagraphs().size(); ++i) {
        const KVLaidOutParagraphs::Paragraph& a = read.GetParagraphs()[i];
        const KVLaidOutParagraphs::Paragraph& b = laidOut.GetParagraphs()[i];
        ASSERT_EQ(a.range, b.range) << "paragraph " << i;
        EXPECT_EQ(a.page, b.page) << "paragraph " << i;
        EXPECT_EQ(a.height, b.height) << "paragraph " << i;
    }
}

// The cast lists of every scene, rebuilt at once as the automatic cast lists rebuild them after an
// open, leave the lines for the idle layout and equal those gathered scene by scene from the
// text's own queries. Before, the rebuild laid out and paginated the whole text to read which
// paragraphs each scene holds.
TEST_F(KVXMLOpenedIdleLayoutTest, RebuildingEveryCastOfAnOpenedScriptLaysNothingOutAndGivesTheFreshCasts) {
    const std::string path = SavedReference(124);
    KVSPDocument& opened = OpenScreenplay(path);
    KVSPText& text = *opened.GetText();
    TextEngine::LayOutThrough(text.GetEngineRef(), 2 * 792);
    ASSERT_TRUE(HasMarkedBlocks(text));
    opened.GetScript()->RebuildSceneCastLists();
    EXPECT_TRUE(HasMarkedBlocks(text));

    KVSPDocument& fresh = OpenScreenplay(path);
    KVScript& freshScript = *fresh.GetScript();
    for (auto scene = freshScript.ScenesBegin(); scene != freshScript.ScenesEnd(); ++scene)
        freshScript.GetSceneList().RebuildCastListsAtCaret(scene->GetOffset());
    KVScript& script = *opened.GetScript();
    auto freshScene = freshScript.ScenesBegin();
    int scenes = 0;
    int speaking = 0;
    for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene, ++freshScene, ++scenes) {
        ASSERT_NE(freshScript.ScenesEnd(), freshScene);
        EXPECT_EQ(freshScene->GetOffset(), scene->GetOffset());
        EXPECT_EQ(freshScene->GetCastList(), scene->GetCastList()) << "scene " << scenes;
        speaking += scene->GetCastList().IsEmpty() ? 0 : 1;
    }
    EXPECT_EQ(freshScript.ScenesEnd(), freshScene);
    EXPECT_GT(scenes, 100);
    EXPECT_GT(speaking, scenes / 2);
}

// Seeded random keys (characters, Return, Delete) anywhere in an opened script, each followed by
// the layout a window does around the caret and a random number of idle slices; every few keys a
// query lays out the rest, and the pages equal those of the text saved and opened afresh.
TEST_F(KVXMLOpenedIdleLayoutTest, KeysBetweenIdleSlicesOfAnOpenedScriptLeaveTheFreshPages) {
    const std::string path = SavedReference(40);
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        KVSPDocument& opened = OpenScreenplay(path);
        KVSPText& text = *opened.GetText();
        TextEngine::LayOutThrough(text.GetEngineRef(), 2 * 792);
        for (int key = 1; key <= 24; ++key) {
            const int length = text.GetTextLength();
            const int at = std::uniform_int_distribution<int>(1, std::max(1, length - 1))(random);
            text.SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kShown);
            const int kind = std::uniform_int_distribution<int>(0, 5)(random);
            KVKeyEvent event(false, false, false, 0,
                             kind == 0   ? KVKey(KVKey::kEnter)
                             : kind == 1 ? KVKey(KVKey::kDelete)
                                         : KVKey(static_cast<char32_t>(U'a' + kind), 0));
            text.CharTyped(event);
            KVNotificationCenter::GetInstance().Perform();
            LayOutAroundCaret(text);
            const int slices = std::uniform_int_distribution<int>(0, 6)(random);
            for (int slice = 0; slice < slices; ++slice)
                TextEngine::LayOutMarkedBlocks(text.GetEngineRef(), KVIdleLayout::kBlocksPerSlice);
            if (key % 8 != 0) continue;
            SCOPED_TRACE("after key " + std::to_string(key));
            const LaidOutPages pages = PagesOf(text);
            ExpectSamePages(pages, FreshPagesOf(opened));
        }
    }
}

}  // namespace
