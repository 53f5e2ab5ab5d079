#pragma once
// KMReportSheets: the option sheets of the cast, scene and script reports.

class KMReportSheet;
class KVSPDocument;
class QWidget;

namespace KMReportSheets {

// A new sheet of the kind over the document (not owned) with its controls filled from the stored
// options, not shown yet; null for a kind without a sheet.
KMReportSheet* Make(int kind, KVSPDocument& document, QWidget* parent);

}  // namespace KMReportSheets
