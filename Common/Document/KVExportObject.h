#pragma once
// KVExportObject: one run of an exporter that writes a document in another format.

// Made by the export-object factory for one document and one target stream; Run writes the whole
// document. Failures are the exporter's own (usually a KVException).
class KVExportObject {
public:
    KVExportObject() = default;
    KVExportObject(const KVExportObject&) = delete;
    KVExportObject& operator=(const KVExportObject&) = delete;
    virtual ~KVExportObject() = default;

    virtual void Run() = 0;
};
