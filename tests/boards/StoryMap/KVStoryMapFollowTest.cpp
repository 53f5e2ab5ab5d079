// The story map places again only the bars an edit inside the scenes reached: over seeded random
// keys, Backspaces, Returns, deleted headings, scene colours and page breaks that move, every bar
// stands where its scene's page positions put it and shows its scene's colour, as a placement of
// every bar gives them, the display area holds the bars as they stand, and most placements after a
// key placed only the bars the key reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVRangeSpec.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapPageSource.h"
#include "script/Lists/KVListItemType.h"
#include "script/Scenes/KVScene.h"
#include "tests/boards/StoryMap/SMStoryMapFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;

// Pages whose starts the test moves with the text: shifted by each edit after it, and now and
// then a break near the edit moving, a page added or one dropped, as a layout would.
class EditedPages : public KVStoryMapPageSource {
public:
    KVScript* script = nullptr;
    std::vector<int> starts{0};

    bool IsReady() override { return true; }
    bool IsPaginated() override { return true; }
    int GetPageCount() override { return static_cast<int>(starts.size()); }
    std::string GetPageLabel(int page) override { return std::to_string(page + 1); }
    std::optional<std::pair<std::uint64_t, int>> GetLabelKey() override { return std::make_pair(1, 0); }
    bool HasLockedPages() override { return false; }
    std::optional<LockedRun> GetLockedRun(int) override { return std::nullopt; }
    std::vector<int> GetPageStarts() override { return starts; }
    int GetTextLength() override { return script->GetText()->GetTextSize(); }
    int CountInsertedPages(int) override { return 0; }
    KVGenericRange<int> GetSelection() override { return {0, 0}; }
};

class KVStoryMapFollowTest : public storymaptest::SMStoryMapFixture,
                             public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        SMStoryMapFixture::SetUp();
        std::vector<SCParagraph> paragraphs{{"Cold open.", A}};
        for (int scene = 0; scene < 40; ++scene) {
            paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", SH});
            for (int line = 0; line <= scene % 4; ++line)
                paragraphs.push_back({std::string(20 + 7 * (scene % 5), 'a'), A});
        }
        MakeMap(paragraphs, 1);
        auto pages = std::make_unique<EditedPages>();
        mEdited = pages.get();
        mEdited->script = mScript.get();
        for (int start = 90; start < Length(); start += 90) mEdited->starts.push_back(start);
        mMap->SetPageSource(std::move(pages));
        mMap->RefreshDisplayArea(2100);
    }

    KVSPText& Text() const { return *mScript->GetText(); }
    int Length() const { return Text().GetTextLength(); }

    // The page starts after a change of the text's length by delta at the offset.
    void MovePages(int at, int delta, std::mt19937& random) {
        std::vector<int>& starts = mEdited->starts;
        for (int& start : starts)
            if (start > at) start = std::max(at, start + delta);
        switch (random() % 6) {
            case 0: {
                // The break after the edit moves a little, as a line crossing it would.
                const auto page = std::upper_bound(starts.begin(), starts.end(), at);
                if (page != starts.end())
                    *page = std::max(*page + static_cast<int>(random() % 7) - 3, *(page - 1));
                break;
            }
            case 1:
                starts.push_back(std::max(starts.back(), Length() - 5));
                break;
            case 2:
                if (starts.size() > 2) starts.pop_back();
                break;
            default:
                break;
        }
        std::sort(starts.begin(), starts.end());
    }

    void PressAt(int offset, const KVKey& key) {
        Text().SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent event(key);
        Text().CharTyped(event);
    }

    // One edit, then the board told as the navigator's ticks tell it (a buffered script change, and
    // now and then the pages moving again after it).
    void RandomStep(std::mt19937& random) {
        const int before = Length();
        const int at = static_cast<int>(random() % static_cast<unsigned>(before + 1));
        switch (random() % 12) {
            case 0:
                PressAt(at, KVKey(KVKey::kEnter));
                break;
            case 1:
                PressAt(std::max(1, at), KVKey(KVKey::kDelete));
                break;
            case 2: {
                // A scene's colour: its bar shows it, no text changed.
                const KVColor colors[] = {KVColor(255, 0, 0), KVColor(0, 128, 0), KVColor::None};
                const int count = mScript->GetSceneCount();
                if (count > 0)
                    mScript->GetScene(static_cast<int>(random() % count)).SetColor(colors[random() % 3]);
                break;
            }
            case 3: {
                // A heading deleted: its scene joins the one before.
                if (mScript->GetSceneCount() < 2) break;
                const int scene = 1 + static_cast<int>(random() % (mScript->GetSceneCount() - 1));
                const KVGenericRange<int> heading =
                    Text().GetParagraphRange(mScript->GetScene(scene).GetOffset());
                Text().DeleteText(KVRangeSpec(heading.start, heading.end));
                KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged,
                                                                     Text().GetSubjectSender());
                break;
            }
            default:
                // Most steps are keys inside a scene's text.
                PressAt(at, KVKey(random() % 3 ? U'x' : U' ', 0));
                break;
        }
        MovePages(at, Length() - before, random);
        mScript->UpdateSceneList();
        KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
        centre.PostNotification(KVStoryMapDisplayBoard::kBufferedScriptChanged, mScript->GetSubjectSender());
        if (random() % 3 == 0) {
            // The pages laid out again after the change, as the text's layout tells of them.
            MovePages(at, 0, random);
            centre.PostNotification(KVStoryMapDisplayBoard::kBufferedPaginated, mScript->GetSubjectSender());
        }
    }

    // Every bar where a placement of every bar puts it, in its scene's colour; the hull of the
    // bars the display area holds is that of the bars as they stand.
    void ExpectBarsAsPlacedAfresh(const std::string& where) const {
        const int count = mScript->GetSceneCount();
        std::optional<KVGenericRect<int>> hull;
        for (const std::shared_ptr<KVItem>& item : ItemsOfType(kSceneListItem)) {
            const KVGenericRect<int>& r = item->GetRect();
            if (r.IsEmpty()) continue;
            if (!hull) {
                hull = r;
                continue;
            }
            const int left = std::min(hull->x, r.x);
            const int top = std::min(hull->y, r.y);
            hull = KVGenericRect<int>(left, top, std::max(hull->Right(), r.Right()) - left,
                                      std::max(hull->Bottom(), r.Bottom()) - top);
        }
        EXPECT_EQ(hull.has_value(), mMap->GetSceneBarsHull().has_value()) << where;
        if (hull && mMap->GetSceneBarsHull()) {
            EXPECT_EQ(*hull, *mMap->GetSceneBarsHull()) << where;
        }
        EXPECT_LE(mMap->GetDisplayArea().x, hull ? hull->x : mMap->GetDisplayArea().x) << where;
        for (const std::shared_ptr<KVItem>& item : ItemsOfType(kSceneListItem)) {
            const int index = item->GetIndex();
            ASSERT_GE(index, -1) << where;
            ASSERT_LT(index, count) << where;
            const int start = index == -1 ? 0 : mScript->GetSceneRange(index).start;
            const int end = index != -1 ? mScript->GetSceneRange(index).end
                            : count > 0 ? mScript->GetSceneRange(0).start
                                        : Text().GetTextSize();
            const int x0 = mMap->PixelAtOffset(start);
            const int shift = mMap->PixelAtOffset(0);
            EXPECT_EQ(
                KVGenericRect<int>(mMap->GetLeftMargin() - shift + x0, KVStoryMapDisplayBoard::kSceneStripTop,
                                   mMap->PixelAtOffset(end) - x0, KVStoryMapDisplayBoard::kSceneStripHeight),
                item->GetRect())
                << where << " bar " << index;
            const auto* bar = dynamic_cast<const KVStoryMapSceneItem*>(item.get());
            ASSERT_NE(bar, nullptr);
            const KVColor color =
                index == -1 ? KVColor::White : KVStoryMapSceneItem::ColorOfScene(mScript->GetScene(index));
            EXPECT_TRUE(bar->GetAnnouncedColor() == color) << where << " bar " << index;
        }
    }

    EditedPages* mEdited = nullptr;
};

TEST_P(KVStoryMapFollowTest, BarsPlacedAfterEditsStandWhereAFreshPlacementPutsThem) {
    std::mt19937 random(GetParam());
    const int followedBefore = mMap->GetFollowedPlacementCount();
    for (int step = 0; step < 150; ++step) {
        RandomStep(random);
        ExpectBarsAsPlacedAfresh("seed " + std::to_string(GetParam()) + " step " + std::to_string(step));
        if (HasFatalFailure()) return;
    }
    // Keys inside the scenes, most of the steps, place only the bars they reached.
    EXPECT_GT(mMap->GetFollowedPlacementCount() - followedBefore, 40);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KVStoryMapFollowTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
