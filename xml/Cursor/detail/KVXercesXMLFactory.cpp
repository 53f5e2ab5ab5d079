/*
 * Loads with the one-pass reader first and falls back to the base class's load when that reader
 * gives neither a document nor a refusal.
 */
#include "xml/Cursor/detail/KVXercesXMLFactory.h"

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/detail/KVReadXML.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVXMLChars.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"

KVXercesXMLFactory::KVXercesXMLFactory() {
    KVXercesLibrary::Hold();
}

KVXercesXMLFactory::~KVXercesXMLFactory() {
    KVXercesLibrary::Release();
}

std::unique_ptr<KVXML> KVXercesXMLFactory::CreateXML() {
    return std::make_unique<KVTreeXML>();
}

std::unique_ptr<KVXML> KVXercesXMLFactory::LoadXML(const KVMemObject& block) {
    bool refused = false;
    if (std::unique_ptr<KVReadXML> read = KVReadXML::ParseCommon(block, refused)) return read;
    // A refusal is final: the caller gets null and the fallback never sees the bytes.
    if (refused) return nullptr;
    return KVXMLFactory::LoadXML(block);
}

std::unique_ptr<KVXML> KVXercesXMLFactory::OpenXML(KVMemObject block) {
    bool refused = false;
    // The fallback below reads the same block, so it relies on ParseTaking leaving the bytes there
    // when it returns null without refusing.
    if (std::unique_ptr<KVReadXML> read = KVReadXML::ParseTaking(block, refused)) return read;
    if (refused) return nullptr;
    return KVXMLFactory::LoadXML(block);
}

std::string KVXercesXMLFactory::CleanText(const std::string& text) {
    return KVXMLChars::Clean(text);
}
