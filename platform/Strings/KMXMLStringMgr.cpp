#include "platform/Strings/KMXMLStringMgr.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include <QFile>
#include <QXmlStreamReader>

#include "Common/Files/KVDirectoryFactory.h"

namespace {

namespace fs = std::filesystem;

// The "*.plist" files of the folder, in file-name order.
std::vector<fs::path> ListPropertyLists(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".plist" && it->is_regular_file(error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().native() < b.filename().native();
    });
    return files;
}

// Reads the entries of a <dict> element (the reader stands on its start tag). String values are
// kept; values of other kinds are skipped. False on a malformed dictionary.
bool ReadDictionary(QXmlStreamReader& xml, KMXMLStringMgr::Table& table) {
    std::optional<std::string> key;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            if (key) return false;  // a key without a value
            key = xml.readElementText().toStdString();
        } else if (!key) {
            return false;  // a value without a key
        } else if (xml.name() == QLatin1String("string")) {
            table[*key] = xml.readElementText().toStdString();
            key.reset();
        } else {
            xml.skipCurrentElement();
            key.reset();
        }
        if (xml.hasError()) return false;
    }
    return !key && !xml.hasError();
}

// The string entries of an XML property list whose top object is a dictionary; none when the
// file cannot be read or is not such a property list.
std::optional<KMXMLStringMgr::Table> ReadPropertyList(const fs::path& file) {
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) return std::nullopt;
    QXmlStreamReader xml(&input);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist")) return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict")) return std::nullopt;
    KMXMLStringMgr::Table table;
    if (!ReadDictionary(xml, table)) return std::nullopt;
    // Nothing but the closing tags may follow the dictionary.
    if (xml.readNextStartElement()) return std::nullopt;
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) return std::nullopt;
    return table;
}

}  // namespace

KMXMLStringMgr::KMXMLStringMgr(const std::filesystem::path& folder) {
    for (const fs::path& file : ListPropertyLists(folder)) {
        if (std::optional<Table> table = ReadPropertyList(file)) mTables.push_back(std::move(*table));
    }
}

KMXMLStringMgr::~KMXMLStringMgr() = default;

std::filesystem::path KMXMLStringMgr::GetDefaultFolder() {
    // Without an installed directory factory there is no resources folder to read.
    if (!KVDirectoryFactory::TryGetInstance()) return fs::path();
    const std::string resources = KVDirectoryFactory::GetBundleResourcesDirectorySpec().GetPath();
    return resources.empty() ? fs::path() : fs::path(resources) / "StringTables";
}

std::string KMXMLStringMgr::GetString(const std::string& key) const {
    for (const Table& table : mTables) {
        auto entry = table.find(key);
        if (entry != table.end() && !entry->second.empty()) return entry->second;
    }
    return std::string();
}
