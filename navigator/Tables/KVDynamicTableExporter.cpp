#include "navigator/Tables/KVDynamicTableExporter.h"

#include "Common/Core/KVException.h"
#include "Common/Core/KVSeams.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVSafeSave.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "script/Script/KVScript.h"

namespace {

KVDynamicTableExporter::FileChooser& InstalledChooser() {
    static KVDynamicTableExporter::FileChooser chooser;
    return chooser;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kDynamicTableExporterFileChooserSeam("navigator.KVDynamicTableExporter.FileChooser",
                                                             [] {
                                                                 return static_cast<bool>(InstalledChooser());
                                                             });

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
    const auto appendLine = [&](const KVTableTypes::Row& cells, bool keys) {
        for (std::size_t index = 0; index < cells.size(); ++index) {
            if (index > 0) text += ',';
            text += keys ? QuoteField(cells[index].key) : QuoteCellText(cells[index].text);
        }
        text += '\n';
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
    const std::optional<std::string> path = chooser ? chooser(proposed, kFilter) : std::nullopt;
    if (!path) return {false, kCanceled};
    try {
        KVSafeSave::WriteBytes(KVFileSpec(*path), MakeText(rows));
    } catch (const KVFileException&) {
        // The safe save leaves an existing file whole.
        return {false, kExportError};
    }
    if (table.GetName() == "Char") KVUsageAnalytics::TrackEvent("ExportCSV", "CharacterTraits", "");
    return {true, kExported};
}
