#include "xml/Cursor/detail/KVXercesXMLFactory.h"

#include <xercesc/util/PlatformUtils.hpp>

#include "xml/Cursor/detail/KVPugiXML.h"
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

std::unique_ptr<KVXML> KVXercesXMLFactory::LoadXML(const KVMemObject& block) {
    InitializeLibrary();
    bool refused = false;
    if (std::unique_ptr<KVPugiXML> read = KVPugiXML::ParseCommon(block, refused)) return read;
    if (refused) return nullptr;
    return KVXMLFactory::LoadXML(block);
}

std::string KVXercesXMLFactory::CleanText(const std::string& text) {
    InitializeLibrary();
    return KVXMLChars::Clean(text);
}
