// What the boards cost on the reference screenplay: selecting every card of a board of 500, placing
// a linked card onto a pile of 200 coincident ones, and writing the "DisplayBoards" and "ListItems"
// elements of 1,000 list items on both boards, alone and inside the whole save of the screenplay
// (targets: each at most 1 ms; the boards' part at most 5 % of the plain save of the reference
// screenplay). With 500 cards: one lasso step, one resize step, bringing 250 selected cards to the
// front, pasting 100 cards and drawing 500 (each under 2 ms, a frame with room to spare).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardImp.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Document/KVXMLDisplayBoardsNode.h"
#include "boards/Items/KVBeatItem.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVMemoryClipboard.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"
#include "xml/Nodes/KVXMLListItemsNode.h"

namespace {

// The reference screenplay with its boards, in a document as a writer's new script is.
class BoardsDocument {
public:
    explicit BoardsDocument(int scenes) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KVAppScriptPartsFactory::Install();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KorvelBench::FillNewScript(*mDocument, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
    }
    ~BoardsDocument() {
        mOpened.clear();
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVScriptPartsFactory::Reset();
        KVPrintFactory::Reset();
    }
    BoardsDocument(const BoardsDocument&) = delete;
    BoardsDocument& operator=(const BoardsDocument&) = delete;

    KVSPDocument& Document() { return *mDocument; }
    KVScript& Script() { return *mDocument->GetScript(); }
    KVBeatDisplayBoard& Beats() {
        return dynamic_cast<KVBeatDisplayBoard&>(*Script().GetDisplayBoard(KVScript::kBeatBoardType, 0));
    }
    KVStoryMapDisplayBoard& Map() {
        return dynamic_cast<KVStoryMapDisplayBoard&>(
            *Script().GetDisplayBoard(KVScript::kStoryMapBoardType, 0));
    }
    // Cards laid out in rows of 20, each also on the story map; alternately beats and structure points.
    void AddCards(int count) {
        for (int n = 0; n < count; ++n) {
            const KVUUID id = Beats().NewListItem({(n % 20) * 260, (n / 20) * 120}, n % 2 == 0 ? 0 : 2);
            Map().CreateItem(Beats().GetListItem(id));
        }
    }

    // The document saved as a native file and opened again, as File > Open reads it.
    std::shared_ptr<KVSPDocument> SavedAndOpened() {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("boards-open-bench-" + std::to_string(::getpid()) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(*mDocument, KVFileSpec(path.string()));
        std::unique_ptr<KVXMLDocument> xml =
            KVXMLDocumentFactory::GetInstance().OpenFile(KVFile(KVFileSpec(path.string())));
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        if (!xml) return nullptr;
        auto opened = std::make_shared<KVSPDocument>(nullptr);
        KVFolioXMLFile::ReadXMLDocument(*opened, *xml);
        KVNotificationCenter::GetInstance().Perform();
        mOpened.push_back(opened);
        return opened;
    }

private:
    std::shared_ptr<KVSPDocument> mDocument;
    // Opened documents go before the script parts they were made with.
    std::vector<std::shared_ptr<KVSPDocument>> mOpened;
};

void BM_BoardSelectAll(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    KVBeatDisplayBoard& board = boards.Beats();
    for (auto _ : state) {
        state.PauseTiming();
        board.UnSelectAll();
        state.ResumeTiming();
        bool selected = false;
        board.SelectAll(selected);
        benchmark::DoNotOptimize(selected);
    }
    state.counters["selected"] = board.GetSelectedCount();
}
BENCHMARK(BM_BoardSelectAll)->Arg(500)->Unit(benchmark::kMillisecond);

// One linked card put back on the origin of a pile of coincident linked cards, laid out again.
void BM_BoardLayoutCoincident(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    KVBeatDisplayBoard& board = boards.Beats();
    const int count = static_cast<int>(state.range(0));
    std::shared_ptr<KVListItem> last;
    for (int n = 0; n < count; ++n) {
        const KVUUID id = board.NewListItem({40, 40}, 0);
        boards.Script().SetItemPageGoal(id, 1);
        last = board.GetListItem(id);
        board.LayoutItem(last);
    }
    const std::shared_ptr<KVItem> card = last->GetDisplayItem(board.GetBoardID());
    for (auto _ : state) {
        state.PauseTiming();
        board.SetItemRect(*card, {40, 40, 240, 100});
        state.ResumeTiming();
        board.LayoutItem(last);
    }
    state.counters["x"] = card->GetRect().x;
}
BENCHMARK(BM_BoardLayoutCoincident)->Arg(200)->Unit(benchmark::kMillisecond);

// The boards' element alone, into a tree as the save makes it: streamed, so its text is printed here.
void BM_BoardsElementWrite(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
        xml->CreateDocument("Korvel");
        KVXMLDisplayBoardsNode::WriteScript(*xml, boards.Script());
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(BM_BoardsElementWrite)->Arg(1000)->Unit(benchmark::kMillisecond);

// The list items' element of the same cards alone (each with the empty body a new card has), as the
// save writes it: streamed, so its text is printed here. From the second save on, each unchanged
// body, each unchanged item's whole element and each unchanged list's, is the bytes the save before kept; in
// `firstSave` the cards are those of the saved file opened again, their and their lists' kept bytes dropped
// (untimed) before every write, as for the first save after an open.
void WriteListItems(benchmark::State& state, bool firstSave) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    const std::shared_ptr<KVSPDocument> opened = firstSave ? boards.SavedAndOpened() : nullptr;
    KVScript& script = opened ? *opened->GetScript() : boards.Script();
    for (auto _ : state) {
        if (firstSave) {
            state.PauseTiming();
            for (const int type : {kBeatListItem, kStructurePointListItem}) {
                const KVItemList& list = *script.GetList(type);
                list.SetSavedForm(nullptr);
                for (const auto& [id, item] : list.GetItemMap()) {
                    item->FindValue(kContentAttributeKey)->SetKeptForm(nullptr, 0);
                    item->SetSavedForm(nullptr);
                }
            }
            state.ResumeTiming();
        }
        std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
        xml->CreateDocument("Korvel");
        KVXMLListItemsNode(*xml, script).Write();
        benchmark::DoNotOptimize(xml);
    }
    std::size_t items = 0;
    for (const int type : {kBeatListItem, kStructurePointListItem})
        items += std::as_const(*script.GetList(type)).GetItemMap().size();
    state.counters["items"] = static_cast<double>(items);
}

void BM_BoardsListItemsWrite(benchmark::State& state) {
    WriteListItems(state, false);
}
BENCHMARK(BM_BoardsListItemsWrite)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BoardsListItemsFirstWrite(benchmark::State& state) {
    WriteListItems(state, true);
}
BENCHMARK(BM_BoardsListItemsFirstWrite)->Arg(1000)->Unit(benchmark::kMillisecond);

// Kept out of line, so that a profile can collect it alone.
[[gnu::noinline]] void SaveDocument(KVSPDocument& document, const std::filesystem::path& path) {
    KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(path.string()));
}

// The whole save with 0 or 1,000 cards on both boards, from the third save on: each unchanged
// card's element, and each unchanged board's, is then the bytes the saves before kept.
void BM_BoardsScriptSave(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "boards-save-bench.kvx";
    for (int save = 0; save < 2; ++save) SaveDocument(boards.Document(), path);
    for (auto _ : state) SaveDocument(boards.Document(), path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_BoardsScriptSave)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

// A lasso dragged across the board: each step walks every card.
void BM_BoardLassoStep(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    KVBeatDisplayBoard& board = boards.Beats();
    board.BeginLasso({5000, 5000});
    int step = 0;
    for (auto _ : state) {
        // Back and forth over a quarter of the cards, so every step changes the selection.
        const int x = 2600 + (step++ % 2) * 2600;
        board.UpdateLasso({x, 1500});
    }
    state.counters["selected"] = board.GetSelectedCount();
}
BENCHMARK(BM_BoardLassoStep)->Arg(500)->Unit(benchmark::kMillisecond);

// One step of resizing the selected card's right edge.
void BM_BoardResizeStep(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    KVBeatDisplayBoard& board = boards.Beats();
    board.SelectItemByID(board.GetStackingOrder().back());
    board.GetPointer().SetResizeEdge(KVBoardPointer::kRightEdge);
    board.GetPointer().SetResizeBounds(board.GetDisplayArea());
    int step = 0;
    for (auto _ : state) board.ResizeSelectedItem({300 + (step++ % 2) * 100, 0});
}
BENCHMARK(BM_BoardResizeStep)->Arg(500)->Unit(benchmark::kMillisecond);

// Every second card of 500 selected and brought to the front.
void BM_BoardBringSelectedToFront(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    KVBeatDisplayBoard& board = boards.Beats();
    int n = 0;
    for (const KVUUID& id : board.GetStackingOrder())
        if (n++ % 2 == 0) board.SelectItemByID(id);
    for (auto _ : state) board.BringSelectedToFront();
    state.counters["selected"] = board.GetSelectedCount();
}
BENCHMARK(BM_BoardBringSelectedToFront)->Arg(500)->Unit(benchmark::kMillisecond);

// 100 cards copied and pasted onto a board of 500 (the pasted cards removed again untimed).
void BM_BoardPaste(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
    {
        BoardsDocument boards(124);
        boards.AddCards(500);
        KVBeatDisplayBoard& board = boards.Beats();
        int n = 0;
        for (const KVUUID& id : board.GetStackingOrder())
            if (n++ < state.range(0)) board.SelectItemByID(id);
        board.Copy();
        for (auto _ : state) {
            board.Paste({0, 0});
            state.PauseTiming();
            // Off the script again, the story map's copies with them, so every paste meets 500 cards.
            board.RemoveSelectedItems();
            state.ResumeTiming();
        }
        state.counters["cards"] = board.GetItemCount();
    }
    KVClipboardImp::Reset();
}
BENCHMARK(BM_BoardPaste)->Arg(100)->Unit(benchmark::kMillisecond);

// The same paste when every copied card has a body of its own (a line of words), each read from
// the clipboard's record as the card is made.
void BM_BoardPasteWithBodies(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
    {
        BoardsDocument boards(124);
        boards.AddCards(500);
        KVBeatDisplayBoard& board = boards.Beats();
        int n = 0;
        for (const KVUUID& id : board.GetStackingOrder()) {
            if (n++ >= state.range(0)) break;
            board.GetListItem(id)
                ->FindValue(kContentAttributeKey)
                ->GetValue()
                ->InsertTextAt(KVString("The crew meets at the docks and the plan falls apart."),
                               KVRangeSpec(0));
            board.SelectItemByID(id);
        }
        board.Copy();
        for (auto _ : state) {
            board.Paste({0, 0});
            state.PauseTiming();
            board.RemoveSelectedItems();
            state.ResumeTiming();
        }
        state.counters["cards"] = board.GetItemCount();
    }
    KVClipboardImp::Reset();
}
BENCHMARK(BM_BoardPasteWithBodies)->Arg(100)->Unit(benchmark::kMillisecond);

// The board and 500 cards drawn, each with its background and border, into a recording graphics.
void BM_BoardDraw(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    BoardsDocument boards(124);
    boards.AddCards(static_cast<int>(state.range(0)));
    KVBeatDisplayBoard& board = boards.Beats();
    for (auto _ : state) {
        auto* imp = new kvtest::FakeGraphicsImp();
        KVGraphics graphics{std::unique_ptr<KVGraphicsImp>(imp)};
        board.Draw(graphics);
        for (const auto& [type, id] : board.GetStackingList().GetEntries()) {
            const auto card = std::dynamic_pointer_cast<KVBeatItem>(board.GetItem(id));
            if (!card) continue;
            card->Draw(graphics);
            card->DrawBorder(graphics, card->GetLocalBounds());
        }
        benchmark::DoNotOptimize(imp->calls.size());
    }
}
BENCHMARK(BM_BoardDraw)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
