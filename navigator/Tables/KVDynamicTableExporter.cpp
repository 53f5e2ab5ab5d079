#include "navigator/Tables/KVDynamicTableExporter.h"

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "Common/UI/KVGenericSaveAsDialog.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "script/Script/KVScript.h"

namespace {

KVDynamicTableExporter::FileChooser& InstalledChooser() {
    static KVDynamicTableExporter::FileChooser chooser;
    return chooser;
}

// The application's Save As panel, with the proposed name; nothing when the writer cancels.
std::optional<std::string> AskWithSavePanel(const std::string& proposedName) {
    std::unique_ptr<KVGenericSaveAsDialog> panel =
        KVCommonDialogFactory::GetInstance().CreateGenericSaveAsDialogWithExtension(proposedName, "csv");
    if (!panel || !panel->DoModal()) return std::nullopt;
    const KVFileSpec chosen = panel->GetFileSpecWithExtension("csv");
    if (chosen.IsEmpty()) return std::nullopt;
    return chosen.GetPath();
}

}  // namespace

KVDynamicTableExporter::FileChooser KVDynamicTableExporter::SetFileChooser(FileChooser chooser) {
    return std::exchange(InstalledChooser(), std::move(chooser));
}

std::string KVDynamicTableExporter::GetExportName(const KVDynamicTable& table) const {
    return table.GetName();
}

std::string KVDynamicTableExporter::QuoteField(const std::string& field) const {
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string KVDynamicTableExporter::MakeText(const KVDynamicTableRows& rows) const {
    std::string text = "\xEF\xBB\xBF";
    if (rows.Empty()) return text;
    // Lines are separated by a line feed; the last one ends the file without one.
    const auto appendLine = [&](const KVTableTypes::Row& cells, bool keys) {
        if (!keys) text += '\n';
        for (std::size_t index = 0; index < cells.size(); ++index) {
            if (index > 0) text += ',';
            text += keys ? QuoteField(cells[index].key) : QuoteCellText(cells[index].text);
        }
    };
    appendLine(rows.At(rows.PositionOf(0)).cells, true);
    for (std::size_t index = 0; index < rows.Size(); ++index)
        appendLine(rows.At(rows.PositionOf(index)).cells, false);
    return text;
}

std::pair<bool, std::string> KVDynamicTableExporter::Export(KVDynamicTable& table,
                                                            const KVDynamicTableRows& rows) {
    if (rows.Empty()) return {false, kNoData};
    KVScript* script = table.GetScript();
    KVDocument* document = script ? script->GetOwner() : nullptr;
    if (!document) return {false, kNoDocument};
    const FileChooser& chooser = InstalledChooser();
    // A document not yet shown in a window has no title.
    const std::string title =
        document->GetPlatformDocument() ? document->GetTitle(1) : std::string("Untitled");
    const std::string proposed = title + " " + GetExportName(table) + ".csv";
    std::optional<std::string> path;
    try {
        path = chooser ? chooser(proposed, kFilter) : AskWithSavePanel(proposed);
    } catch (const KVException&) {
        // No save panel in this process.
        return {false, kExportError};
    }
    // Cancelling is the writer's choice, not a failure: nothing is written and nothing is shown.
    if (!path) return {true, kCanceled};
    try {
        KVSafeSave::WriteBytes(KVFileSpec(*path), MakeText(rows));
    } catch (const KVFileException&) {
        // The safe save leaves an existing file whole.
        return {false, kExportError};
    }
    if (table.GetName() == "Char") KVUsageAnalytics::TrackEvent("ExportCSV", "CharacterTraits", "");
    return {true, kExported};
}
