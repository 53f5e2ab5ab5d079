#include "xml/Cursor/detail/KVXercesXMLFactory.h"

#include <xercesc/util/PlatformUtils.hpp>

#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVXMLChars.h"

KVXercesXMLFactory::~KVXercesXMLFactory() {
    if (mInitialized) xercesc::XMLPlatformUtils::Terminate();
}

// The library counts its initialisations, so each factory that initialised it terminates once.
void KVXercesXMLFactory::InitializeLibrary() {
    if (mInitialized) return;
    xercesc::XMLPlatformUtils::Initialize("en_US");
    mInitialized = true;
}

std::unique_ptr<KVXML> KVXercesXMLFactory::CreateXML() {
    InitializeLibrary();
    return std::make_unique<KVTreeXML>();
}

std::string KVXercesXMLFactory::CleanText(const std::string& text) {
    InitializeLibrary();
    return KVXMLChars::Clean(text);
}
