/*
 * Builds the default loading calls on CreateXML, so a factory has to supply only that, and settles
 * which folder schema files come from.
 */
#include "xml/Cursor/KVXMLFactory.h"

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVXercesXMLFactory.h"

namespace {

// Made on the first call, so it is ready even for code that runs during static initialization.
std::string& SchemaFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::unique_ptr<KVXML> KVXMLFactory::LoadXML(const KVMemObject& block) {
    std::unique_ptr<KVXML> xml = CreateXML();
    if (!xml->Load(block)) return nullptr;
    return xml;
}

std::unique_ptr<KVXML> KVXMLFactory::OpenXML(KVMemObject block) {
    return LoadXML(block);
}

void KVXMLFactory::SetSchemaFolder(const std::string& folder) {
    SchemaFolder() = folder;
}

// A folder that was set wins; otherwise a data folder "/data" gives "/data/Schemas", and no
// directory factory or an empty path gives an empty string.
std::string KVXMLFactory::GetSchemaFolder() {
    if (!SchemaFolder().empty()) return SchemaFolder();
    if (!KVDirectoryFactory::TryGetInstance()) return {};
    const std::string data = KVDirectoryFactory::GetDataDirectorySpec().GetPath();
    return data.empty() ? std::string() : data + "/Schemas";
}

std::unique_ptr<KVXMLFactory> KVXMLFactory::Create() {
    return std::make_unique<KVXercesXMLFactory>();
}
