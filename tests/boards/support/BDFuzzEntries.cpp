/*
 * Feeds raw bytes to a beat board as a paste or a drop and judges the outcome by comparing the
 * board's state before and after. Each entry builds its own two-card board, so one input cannot
 * affect the next through the board. A BDFuzzProgram must be alive first: it provides the parts
 * the board is made from and the in-memory clipboard that the paste entry and the seed writer use.
 */
#include "tests/boards/support/BDFuzzEntries.h"

#include <fstream>
#include <list>
#include <optional>
#include <string>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Clipboard/KVBoardClipboard.h"
#include "boards/Parts/KVBoardParts.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "tests/script/support/SCFuzzProgram.h"
#include "tests/script/support/SCFuzzScripts.h"
#include "tests/support/KVMemoryClipboard.h"

namespace bdfuzz {

namespace {

class BoardsFactory : public KVScriptPartsFactory {
public:
    KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) override {
        return KVBoardParts::CreateDisplayBoard(script, boardType);
    }
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText&) override { return nullptr; }
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText&) override { return nullptr; }
    KVDisplayBoardOperations* GetBoardOperations() override { return &KVBoardParts::GetBoardOperations(); }
};

// A fresh small script, loaded, with two cards on its beat board, the second selected.
class TwoCards {
public:
    TwoCards() {
        first = Board().NewListItem({100, 100}, 0);
        second = Board().NewListItem({400, 300}, 2);
        for (const KVUUID& id : {first, second})
            if (const std::shared_ptr<KVItem> item = Board().GetItem(id)) item->ClearFocusArea();
        // With one card selected the recorded selection is not empty, so a refused input that
        // clears it is noticed.
        Board().SelectItemByID(second);
    }
    KVBeatDisplayBoard& Board() {
        return dynamic_cast<KVBeatDisplayBoard&>(*mScript.Get().GetDisplayBoard(KVScript::kBeatBoardType, 0));
    }
    // What a refusal must leave as it was: the stacking order and the selection.
    std::string State() {
        std::string state;
        for (const KVUUID& id : Board().GetStackingOrder()) state += KVUUID::ToString(id);
        // The separator keeps the two lists apart: cards A and B with nothing selected give "AB|",
        // while A alone with B selected gives "A|B".
        state += '|';
        for (const KVUUID& id : Board().GetSelectedItems()) state += KVUUID::ToString(id);
        return state;
    }

    KVUUID first;
    KVUUID second;

private:
    scfuzz::SmallScript mScript;
};

kvtest::MemoryClipboard& Clipboard() {
    // Throws std::bad_cast unless the in-memory clipboard is the installed one, which
    // BDFuzzProgram's constructor sees to.
    return dynamic_cast<kvtest::MemoryClipboard&>(KVClipboardImp::GetInstance());
}

}  // namespace

struct BDFuzzProgram::State {
    // Declared before the factory scope, so it is built first and destroyed last.
    scfuzz::SCFuzzProgram screenplay;
    // The boards' parts alone, where the program's script parts are not installed (the boards'
    // own tests, which cannot link the program); the fuzz targets install the program's.
    std::optional<KVScriptPartsFactoryScope> parts;
};

BDFuzzProgram::BDFuzzProgram() {
    KVBoardParts::Install();
    mState = std::make_unique<State>();
    // Checked once State exists, and a factory found here is left in place; the scope is filled
    // only when there is none.
    if (!KVScriptPartsFactory::GetInstalled()) mState->parts.emplace(std::make_unique<BoardsFactory>());
    KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
}

BDFuzzProgram::~BDFuzzProgram() {
    // Runs before mState is destroyed, so the clipboard is reset while the script parts are still
    // installed.
    KVClipboardImp::Reset();
}

scfuzz::Verdict PasteBoardItems(const std::uint8_t* data, std::size_t size) {
    TwoCards board;
    // The clipboard is shared between calls, so whatever an earlier input or seed left under other
    // types is removed first.
    Clipboard().data.clear();
    Clipboard().data[KVClipboardType::kBoardItemTypeString] =
        std::string(reinterpret_cast<const char*>(data), size);
    const std::string before = board.State();
    // A paste that is accepted may change the board freely; the state is compared only after a
    // refusal.
    if (board.Board().Paste({500, 500})) return scfuzz::Verdict::kRead;
    return board.State() == before ? scfuzz::Verdict::kRefused : scfuzz::Verdict::kChangedByRefusal;
}

scfuzz::Verdict DropDraggedIDs(const std::uint8_t* data, std::size_t size) {
    TwoCards board;
    KVDropData drop;
    auto block = std::make_unique<KVMemObject>();
    block->Write(data, static_cast<int>(size));
    // Writing leaves the position at the end of the block; without the rewind the drop would start
    // reading after the data.
    block->SetPosition(0);
    drop[KVClipboardType::kBoardItemTypeString] = std::move(block);
    const std::string before = board.State();
    if (board.Board().DropData(drop, {0, 0}, {40, 40}, true)) return scfuzz::Verdict::kRead;
    return board.State() == before ? scfuzz::Verdict::kRefused : scfuzz::Verdict::kChangedByRefusal;
}

void WriteSeeds(const std::filesystem::path& folder) {
    // Files are opened as binary so that no byte is altered by newline translation.
    const auto write = [&](const std::string& target, const std::string& name, const std::string& bytes) {
        const std::filesystem::path corpus = folder / (target + "-corpus");
        std::filesystem::create_directories(corpus);
        std::ofstream(corpus / name, std::ios::binary) << bytes;
    };
    TwoCards board;
    // The constructor has already selected the second card, so this adds the first for the
    // two-card seed.
    board.Board().SelectItemByID(board.first);
    Clipboard().data.clear();
    board.Board().Copy();
    // at() throws if the copy put no board items on the clipboard, so no empty seed is written by
    // mistake.
    write("board_items_fuzz", "two-cards", Clipboard().data.at(KVClipboardType::kBoardItemTypeString));
    board.Board().UnSelectAll();
    board.Board().Copy();
    write("board_items_fuzz", "no-cards", Clipboard().data.at(KVClipboardType::kBoardItemTypeString));
    KVMemObject ids;
    KVBoardClipboard::WriteDraggedIDs({board.first, board.second}, ids);
    // The length is passed explicitly because the ids are binary and may contain zero bytes.
    write(
        "drag_ids_fuzz", "two-ids",
        std::string(reinterpret_cast<const char*>(ids.GetData()), static_cast<std::size_t>(ids.GetLength())));
}

}  // namespace bdfuzz
