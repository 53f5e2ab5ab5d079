#pragma once
// KVAppExportObjectFactory: the exporters this program has, by document type identifier.

#include <memory>
#include <string>

#include "Common/Document/KVExportObjectFactory.h"

// The type identifiers are compared in this order: "com.korvel.layout.text" (text with layout),
// "com.korvel.asbe.txt" (script-based-editing text), "public.html", "com.korvel.fcf" (converter
// stream), "com.korvel.tabdelimited.txt", "com.korvel.scheduling.sex"; any other identifier,
// "public.plain-text" and the empty one included, gives the plain-text exporter. The converter,
// tab-delimited and scheduling exporters are made for screenplays only. Main thread only.
class KVAppExportObjectFactory : public KVExportObjectFactory {
public:
    // Makes this the factory made on first use (and after a reset).
    static void Install();

    // Every type has an exporter (an unknown one the plain-text exporter).
    bool HasExporter(const std::string& typeIdentifier) const override;
    // Null for a screenplay-only type and a document that is no screenplay, and for a document
    // without a text.
    std::unique_ptr<KVExportObject> CreateExporter(const std::string& typeIdentifier, KVDocument& document,
                                                   const std::string& name,
                                                   std::unique_ptr<KVOStream> stream) override;
};
