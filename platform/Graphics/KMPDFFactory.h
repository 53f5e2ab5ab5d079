#pragma once
// KMPDFFactory: makes the PDF print contexts of exports.

#include <memory>

class KMPrintInfo;
class KMPrintToPDFContext;
class KVFileSpec;

// A KMPrintToPDFContext for print settings and a target file.
class KMPDFFactory {
public:
    static std::unique_ptr<KMPrintToPDFContext> CreatePDFContext(const KMPrintInfo& info,
                                                                 const KVFileSpec& target);
    KMPDFFactory() = delete;
};
