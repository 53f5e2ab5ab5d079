/*
 * Finds a screenplay's beat board and hands it to a writer function kept in a shared slot. Save
 * runs the export with the document's modified state kept and turns each failure into its message,
 * while ExportBoard does the work and answers true or false.
 */
#include "script/Print/KVBBToPDFExportObject.h"

#include <string>
#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kBBToPDFExportObjectBoardWriterSeam[] = "script.KVBBToPDFExportObject.BoardWriter";
using WriterSlot = KVSeamSlot<KVBBToPDFExportObject::BoardWriter, kBBToPDFExportObjectBoardWriterSeam>;

// The first board of the beat-board type of a screenplay's script; null for any other document,
// a screenplay without a text and a script without one.
std::shared_ptr<KVDisplayBoard> BeatBoardOf(KVDocument& document) {
    auto* screenplay = dynamic_cast<KVSPDocument*>(&document);
    KVSPText* text = screenplay ? screenplay->GetText() : nullptr;
    KVScript* script = text ? screenplay->GetScript() : nullptr;
    if (!script) return nullptr;
    const auto found = script->GetDisplayBoards().find(KVScript::kBeatBoardType);
    return found == script->GetDisplayBoards().end() ? nullptr : found->second.board;
}

}  // namespace

KVBBToPDFExportObject::BoardWriter KVBBToPDFExportObject::SetBoardWriter(BoardWriter writer) {
    return std::exchange(WriterSlot::Get(), std::move(writer));
}

void KVBBToPDFExportObject::Save(KVDocument& document, const KVFileSpec& target, bool) {
    KeepingModifiedState(document, [&] {
        // Checked first because ExportBoard answers the same false for a missing board as for a
        // failed write, which needs the other message.
        if (!BeatBoardOf(document)) Fail(kNoBoardMessage);
        if (!ExportBoard(document, target)) Fail(kCannotCreateMessage);
    });
}

bool KVBBToPDFExportObject::ExportBoard(KVDocument& document, const KVFileSpec& target) {
    const std::shared_ptr<KVDisplayBoard> board = BeatBoardOf(document);
    if (!board) return false;
    // Recorded before the writer runs, so a failed attempt counts too.
    KVUsageAnalytics::TrackEvent("CreatePDF", "BeatBoard", std::string());
    const BoardWriter& writer = WriterSlot::Get();
    // Calling an empty std::function would throw, so a missing writer yields false here.
    return writer && writer(*board, target);
}
