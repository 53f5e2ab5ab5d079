#pragma once
// KVDocumentAlerts: what the writer is told when a document file cannot be written.

#include <cstdint>
#include <string>

class KVDocumentAlerts {
public:
    // The string resources the disk-full message is made of, around the document's name.
    static constexpr std::int32_t kDiskFullBefore = 65010;
    static constexpr std::int32_t kDiskFullAfter = 65011;

    // One alert naming the document that could not be written for lack of space; returns when
    // the writer dismisses it. Its only button is the platform's default one.
    static void ShowDiskFull(const std::string& documentName);
    // The alert's message for the name.
    static std::string DiskFullMessage(const std::string& documentName);
};
