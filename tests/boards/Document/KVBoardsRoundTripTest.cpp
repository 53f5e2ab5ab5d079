// A script with 200 beats on the beat board and 50 of them on the story map: its list items and
// boards written and read into a new script come back with every rectangle, colour, stacking
// place, zoom and scroll position, and a second write gives the same boards. Saves between edits,
// undos and redos of card bodies write the bytes of the states they find.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Document/KVXMLDisplayBoardsNode.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVTextXMLDocument.h"
#include "xml/Nodes/KVXMLListItemsNode.h"
#include "xml/Readers/KVXMLLeftOut.h"

namespace {

class KVBoardsRoundTripTest : public boardtest::BDBoardFixture {
protected:
    static std::string Save(KVScript& script) {
        auto document = xmltest::Create("Korvel");
        KVXMLListItemsNode(*document, script).Write();
        KVXMLDisplayBoardsNode::WriteScript(*document, script);
        return xmltest::Serialise(*document);
    }
    // Read as a document opens: the script knows it is loading while its elements are read.
    void Open(KVScript& script, const std::string& xml) {
        auto document = xmltest::Parse(xml);
        KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
        centre.PostNotification(KVScript::kDocumentBeingOpened, static_cast<KVDocument*>(mDocument));
        KVXMLListItemsNode(*document, script).Read();
        KVXMLDisplayBoardsNode::ReadScript(*document, script);
        centre.PostNotification(KVScript::kDocumentFinishedOpening, static_cast<KVDocument*>(mDocument));
    }
    // The beats and structure points on the story map (its scene bars and marker left out).
    static int MarkerCount(KVStoryMapDisplayBoard& map) {
        int count = 0;
        for (const KVUUID& id : map.GetStackingOrder()) {
            const std::shared_ptr<KVListItem> item = map.GetListItem(id);
            count += item && (item->GetType() == kBeatListItem || item->GetType() == kStructurePointListItem);
        }
        return count;
    }
    // Each board's element, found by its type (the board ids differ between scripts).
    static std::string BoardOf(const std::string& xml, const std::string& type) {
        const std::size_t start = xml.find("<DisplayBoard Type=\"" + type + "\"");
        const std::size_t end = xml.find("</DisplayBoard>", start);
        return start == std::string::npos ? std::string() : xml.substr(start, end - start);
    }
};

TEST_F(KVBoardsRoundTripTest, TwoHundredBeatsAndFiftyStoryMapItemsComeBackUnchanged) {
    std::unique_ptr<KVScript> script = MakeLoadedScript();
    KVBeatDisplayBoard& beats = BeatBoardOf(*script);
    KVStoryMapDisplayBoard& map = StoryMapOf(*script);
    std::mt19937 random(53);
    std::uniform_int_distribution<int> place(0, 20000);
    std::uniform_int_distribution<int> size(180, 600);
    std::uniform_int_distribution<int> shade(0, 0xFFFF);
    for (int n = 0; n < 200; ++n) {
        const KVUUID id = beats.NewListItem({place(random), place(random) / 3}, n % 3 == 0 ? 2 : 0);
        const std::shared_ptr<KVListItem> item = beats.GetListItem(id);
        beats.SetItemRect(*beats.GetItem(id),
                          {place(random), place(random) / 3, size(random), size(random) / 2});
        item->SetColor(KVColor(shade(random), shade(random), shade(random)));
        // One in four gets a page goal, which puts it on the story map.
        if (n % 4 == 0) script->SetItemPageGoal(id, n / 4);
    }
    ASSERT_EQ(50, MarkerCount(map));
    beats.BringItemToFront(beats.GetStackingOrder().back());
    beats.SetZoomLevel(250);
    beats.SetSavedScrollPosition({1234, 567});
    map.SetZoomLevel(50);
    map.SetSavedScrollPosition({89, 10});
    const std::string first = Save(*script);

    std::unique_ptr<KVScript> opened = MakeLoadedScript();
    Open(*opened, first);
    KVBeatDisplayBoard& openedBeats = BeatBoardOf(*opened);
    ASSERT_EQ(200, openedBeats.GetItemCount());
    EXPECT_EQ(50, MarkerCount(StoryMapOf(*opened)));
    EXPECT_EQ(beats.GetStackingOrder(), openedBeats.GetStackingOrder());
    for (const KVUUID& id : beats.GetStackingOrder()) {
        ASSERT_NE(nullptr, openedBeats.GetItem(id));
        EXPECT_EQ(beats.GetItem(id)->GetRect(), openedBeats.GetItem(id)->GetRect());
        EXPECT_EQ(beats.GetItem(id)->GetItemColor(), openedBeats.GetItem(id)->GetItemColor());
    }
    EXPECT_EQ(250, openedBeats.GetZoomLevel());
    EXPECT_EQ(KVGenericPoint<int>(1234, 567), openedBeats.GetSavedScrollPosition());
    EXPECT_EQ(50, StoryMapOf(*opened).GetZoomLevel());
    EXPECT_EQ(KVGenericPoint<int>(89, 10), StoryMapOf(*opened).GetSavedScrollPosition());
    const std::string second = Save(*opened);
    EXPECT_EQ(BoardOf(first, "Beat"), BoardOf(second, "Beat"));
    EXPECT_EQ(BoardOf(first, "StoryMap"), BoardOf(second, "StoryMap"));
    // Before, the boards came in the order of their ids, which are new in every session.
    EXPECT_EQ(first, second);
}

TEST_F(KVBoardsRoundTripTest, TheStoryMapStoresWhatItsViewsShowWhenASaveBegins) {
    // Before, the writer asked the views during the save itself.
    std::unique_ptr<KVScript> script = MakeLoadedScript();
    KVStoryMapDisplayBoard& map = StoryMapOf(*script);
    auto view = std::make_shared<boardtest::BDRecordingDelegate>();
    view->active = true;
    view->scrollOrigin = {70, 80};
    map.AddDelegate(view);
    EXPECT_EQ(KVGenericPoint<int>(), map.GetSavedScrollPosition());
    KVNotificationCenter::GetInstance().PostNotification("document will save");
    EXPECT_EQ(KVGenericPoint<int>(70, 80), map.GetSavedScrollPosition());
    view->scrollOrigin = {1, 2};
    EXPECT_NE(std::string::npos, Save(*script).find("ScrollOrigin=\"70,80\""));
}

}  // namespace

namespace {

// Each body is printed once and its bytes kept with it: saves after an edit, its undo and its
// redo write what the saves of the same states wrote before, and a fresh script read from the
// file writes the same again.
TEST_F(KVBoardsRoundTripTest, SavesAfterAnEditItsUndoAndItsRedoWriteTheBytesOfTheSameStates) {
    // Made first: the bodies leave it when they go.
    KVUndoMgr undo;
    std::unique_ptr<KVScript> script = MakeLoadedScript();
    KVBeatDisplayBoard& beats = BeatBoardOf(*script);
    std::vector<std::shared_ptr<KVFolioText>> bodies;
    for (int n = 0; n < 40; ++n) {
        const KVUUID id = beats.NewListItem({(n % 8) * 260, (n / 8) * 120}, n % 2 == 0 ? 0 : 2);
        auto* body = beats.GetListItem(id)->FindValue(kContentAttributeKey);
        body->SetUndoMgr(&undo);
        if (n % 3 != 0)
            body->GetValue()->InsertTextAt(KVString("The crew meets at the docks."), KVRangeSpec(0));
        bodies.push_back(body->GetValue());
    }
    undo.ClearAll();
    const std::string first = Save(*script);
    EXPECT_EQ(first, Save(*script));
    KVFolioText& edited = *bodies[7];
    edited.SetSelection(KVRangeSpec(4), KVFolioText::CaretDisplay::kHidden);
    edited.TypeText(KVString("whole "));
    const std::string afterEdit = Save(*script);
    EXPECT_NE(first, afterEdit);
    EXPECT_NE(std::string::npos, afterEdit.find("The whole crew"));
    undo.Undo();
    EXPECT_EQ(first, Save(*script));
    undo.Redo();
    EXPECT_EQ(afterEdit, Save(*script));

    std::unique_ptr<KVScript> opened = MakeLoadedScript();
    Open(*opened, afterEdit);
    EXPECT_EQ(afterEdit, Save(*opened));
}

}  // namespace

namespace {

// A story map dressed with beats and structure points at their page goals and with cards whose
// items have none (which the map does not show): opened and saved, twice, it gives the bytes it
// was read from. Before, the saves after an open wrote "Height" 56 and left the unshown cards out.
TEST_F(KVBoardsRoundTripTest, AnOpenedStoryMapSavesTheBytesItWasReadFrom) {
    std::unique_ptr<KVScript> script = MakeLoadedScript();
    KVBeatDisplayBoard& beats = BeatBoardOf(*script);
    KVStoryMapDisplayBoard& map = StoryMapOf(*script);
    std::vector<KVUUID> unlinked;
    for (int n = 0; n < 18; ++n) {
        const KVUUID id = beats.NewListItem({n * 200, 0}, 0);
        if (n % 3 != 0)
            script->SetItemPageGoal(id, n * 2);
        else
            unlinked.push_back(id);
    }
    for (int n = 0; n < 4; ++n) {
        const std::shared_ptr<KVListItem> point =
            map.NewItem(KVStoryMapDisplayBoard::kStructurePointMarkerKind, 0);
        ASSERT_NE(nullptr, point);
        map.PushListItemToBack(point->GetID());
        script->SetItemPageGoal(point->GetID(), 10 + n * 7);
    }
    KVNotificationCenter::GetInstance().PostNotification(KVTextXMLDocument::kWillSaveNotification);
    std::string file = Save(*script);
    // The unshown cards among the others, as a file may hold them.
    const std::size_t board = file.find("<DisplayBoard Type=\"StoryMap\"");
    ASSERT_NE(std::string::npos, board);
    std::size_t at = file.find("<Item ", board);
    for (const KVUUID& id : unlinked) {
        ASSERT_NE(std::string::npos, at);
        const std::string card = "<Item Id=\"" + KVUUID::ToString(id) + "\"/>\n      ";
        file.insert(at, card);
        at = file.find("<Item ", file.find("<Item ", at + card.size()) + 1);
    }
    ASSERT_NE(std::string::npos, file.find("Type=\"StoryMap\" Height=\"55\""));
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<KVScript> opened = MakeLoadedScript();
        Open(*opened, file);
        KVNotificationCenter::GetInstance().PostNotification(KVTextXMLDocument::kWillSaveNotification);
        EXPECT_EQ(BoardOf(file, "StoryMap"), BoardOf(Save(*opened), "StoryMap")) << "round " << round;
        EXPECT_EQ(file, Save(*opened)) << "round " << round;
    }
}

}  // namespace

namespace {

// One damaged value in the beat board's element: the open says once that board data was left
// out, and the board's other cards and values read. Before, the open said nothing.
TEST_F(KVBoardsRoundTripTest, ADamagedBoardValueIsToldOnceAndTheRestReads) {
    std::vector<std::string> alerts;
    const KVDialogUtils::Presenter previous =
        KVDialogUtils::SetPresenter([&alerts](const KVAlertRequest& request) {
            alerts.push_back(request.message);
            return 0;
        });
    std::unique_ptr<KVScript> script = MakeLoadedScript();
    KVBeatDisplayBoard& beats = BeatBoardOf(*script);
    const KVUUID first = beats.NewListItem({100, 100}, 0);
    const KVUUID second = beats.NewListItem({400, 100}, 0);
    beats.SetItemRect(*beats.GetItem(first), {100, 100, 200, 120});
    beats.SetItemRect(*beats.GetItem(second), {400, 100, 200, 120});
    beats.SetZoomLevel(150);
    const std::string file = Save(*script);
    const std::string card = "Id=\"" + KVUUID::ToString(first) + "\" Left=\"100\"";
    ASSERT_NE(std::string::npos, file.find(card));
    const auto damage = [&file](const std::string& what, const std::string& with) {
        std::string text = file;
        const std::size_t at = text.find(what);
        EXPECT_NE(std::string::npos, at) << what;
        return at == std::string::npos ? text : text.replace(at, what.size(), with);
    };
    struct Case {
        const char* what;
        std::string file;
        bool firstRead;
    };
    const Case cases[] = {
        {"a card's id", damage(card, "Id=\"not an id\" Left=\"100\""), false},
        {"a card's left edge", damage(card, card.substr(0, card.size() - 4) + "-5\""), true},
        {"the zoom", damage("ZoomLevel=\"150.000\"", "ZoomLevel=\"wide\""), true},
        {"the board's height", damage("Type=\"Beat\" Height=\"", "Type=\"Beat\" Height=\"x"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        std::unique_ptr<KVScript> opened = MakeLoadedScript();
        Open(*opened, c.file);
        EXPECT_EQ(std::vector<std::string>{KVXMLLeftOut::MessageFor(KVXMLDisplayBoardsNode::kBoardDataWords)},
                  alerts);
        KVBeatDisplayBoard& read = BeatBoardOf(*opened);
        ASSERT_NE(nullptr, read.GetItem(second));
        EXPECT_EQ(KVGenericRect<int>(400, 100, 200, 120), read.GetItem(second)->GetRect());
        EXPECT_EQ(c.firstRead, read.ContainsItem(first));
    }
    alerts.clear();
    std::unique_ptr<KVScript> whole = MakeLoadedScript();
    Open(*whole, file);
    EXPECT_TRUE(alerts.empty());
    KVDialogUtils::SetPresenter(previous);
}

}  // namespace

namespace {

// A board of a type a newer program wrote: the next saves write it back, the same each time.
// Before, the open passed over it and the save dropped it.
TEST_F(KVBoardsRoundTripTest, ABoardOfATypeThisProgramDoesNotKnowIsKeptBySaves) {
    std::unique_ptr<KVScript> script = MakeLoadedScript();
    BeatBoardOf(*script).NewListItem({100, 100}, 0);
    std::string file = Save(*script);
    const std::string unknown =
        "<DisplayBoard Type=\"Timeline\" Height=\"80\"><Lane Name=\"A &amp; B\"><Item Id=\"x\"/></Lane>"
        "</DisplayBoard>";
    const std::size_t end = file.find("</DisplayBoards>");
    ASSERT_NE(std::string::npos, end);
    file.insert(end, unknown);
    std::unique_ptr<KVScript> opened = MakeLoadedScript();
    Open(*opened, file);
    const std::string first = Save(*opened);
    EXPECT_NE(std::string::npos, first.find("<DisplayBoard Type=\"Timeline\" Height=\"80\">")) << first;
    EXPECT_NE(std::string::npos, first.find("<Lane Name=\"A &amp; B\">")) << first;
    EXPECT_EQ(BoardOf(file, "Beat"), BoardOf(first, "Beat"));
    std::unique_ptr<KVScript> again = MakeLoadedScript();
    Open(*again, first);
    EXPECT_EQ(first, Save(*again));
    // A file without it leaves none behind.
    Open(*again, Save(*script));
    EXPECT_EQ(std::string::npos, Save(*again).find("Timeline"));
}

}  // namespace
