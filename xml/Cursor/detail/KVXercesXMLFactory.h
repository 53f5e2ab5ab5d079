#pragma once
// KVXercesXMLFactory: the XML factory: tree documents (KVTreeXML) that parse with Xerces-C.

#include "xml/Cursor/KVXMLFactory.h"

// Initialises the library (locale "en_US") on the first CreateXML or CleanText and terminates it
// when destroyed, if it was initialised. Documents must not outlive it.
class KVXercesXMLFactory : public KVXMLFactory {
public:
    KVXercesXMLFactory() = default;
    ~KVXercesXMLFactory() override;

    std::unique_ptr<KVXML> CreateXML() override;
    std::string CleanText(const std::string& text) override;

private:
    void InitializeLibrary();
    bool mInitialized = false;
};
