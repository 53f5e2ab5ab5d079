#pragma once
// KMPDFFactory: makes the PDF print contexts of exports.

#include <memory>

class KMPrintInfo;
class KMPrintToPDFContext;
class KVFileSpec;

// A KMPrintToPDFContext for print settings and a target file.
class KMPDFFactory {
public:
    // Null when no file can be written at the target: its folder is missing or refuses new
    // files, the target is a folder, or an existing file there is read-only. Nothing is written
    // here; the file appears once a job begins.
    static std::unique_ptr<KMPrintToPDFContext> CreatePDFContext(const KMPrintInfo& info,
                                                                 const KVFileSpec& target);
    KMPDFFactory() = delete;
};
