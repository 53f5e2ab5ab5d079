#pragma once
// KVDynamicTableExporter: writes a navigator table's rows as a comma-separated file.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "navigator/Tables/KVDynamicTableRows.h"

class KVDynamicTable;

// The export proposes "<document> <export name>.csv", asks where to save with the application's
// Save As panel (the common dialog factory's), and writes, through a safe save, the UTF-8
// byte-order mark, the quoted keys of the first row's cells and then each row's quoted cell texts,
// every field in double quotes (inner ones doubled), separated by ",", the lines separated by "\n"
// (none after the last). A cancelled panel answers success with kCanceled and writes nothing.
// Main thread only.
class KVDynamicTableExporter {
public:
    static constexpr const char* kNoData = "No data to export.";
    static constexpr const char* kNoDocument = "No document.";
    static constexpr const char* kCanceled = "Canceled export to CSV";
    static constexpr const char* kExported = "Exported to CSV.";
    static constexpr const char* kExportError = "Error Exporting to CSV";
    static constexpr const char* kFilter = "Comma Separated Values (*.csv)|*.csv|";

    // Asked with the proposed file name and the filter; answers the chosen path, or nothing when
    // the writer cancelled. Empty (the program's case): the Save As panel. A test that answers
    // in place of the panel installs one and restores the previous.
    using FileChooser =
        std::function<std::optional<std::string>(const std::string& proposedName, const std::string& filter)>;
    static FileChooser SetFileChooser(FileChooser chooser);

    KVDynamicTableExporter() = default;
    KVDynamicTableExporter(const KVDynamicTableExporter&) = delete;
    KVDynamicTableExporter& operator=(const KVDynamicTableExporter&) = delete;
    virtual ~KVDynamicTableExporter() = default;

    // The base: the table's name.
    virtual std::string GetExportName(const KVDynamicTable& table) const;
    virtual std::string QuoteField(const std::string& field) const;
    virtual std::string QuoteCellText(const std::string& text) const { return QuoteField(text); }
    // (success, message).
    virtual std::pair<bool, std::string> Export(KVDynamicTable& table, const KVDynamicTableRows& rows);

    // The file's bytes for the rows, in display order.
    std::string MakeText(const KVDynamicTableRows& rows) const;
};
