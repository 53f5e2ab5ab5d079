#include "platform/KMXMLStringMgr.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include <QFile>
#include <QXmlStreamReader>

namespace {

namespace fs = std::filesystem;

// The "*.plist" files of the folder, in file-name order.
std::vector<fs::path> ListPropertyLists(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".plist" && it->is_regular_file(error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().native() < b.filename().native(); });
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

// The folder of the running program.
fs::path GetExecutableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

}  // namespace

KMXMLStringMgr::KMXMLStringMgr(const std::filesystem::path& folder) {
    for (const fs::path& file : ListPropertyLists(folder)) {
        if (std::optional<Table> table = ReadPropertyList(file)) mTables.push_back(std::move(*table));
    }
}

KMXMLStringMgr::~KMXMLStringMgr() = default;

std::filesystem::path KMXMLStringMgr::GetDefaultFolder() {
    // The resources folder lies beside the program when installed, and at the top of the build
    // tree for the programs and tests built there.
    const fs::path executableFolder = GetExecutableFolder();
    const std::array<fs::path, 3> candidates = {executableFolder / "resources",
                                                executableFolder / ".." / "resources",
                                                executableFolder / ".." / ".." / "resources"};
    std::error_code error;
    for (const fs::path& resources : candidates) {
        if (fs::is_directory(resources / "StringTables", error)) return (resources / "StringTables").lexically_normal();
    }
    return (executableFolder / "resources" / "StringTables").lexically_normal();
}

std::string KMXMLStringMgr::GetString(const std::string& key) const {
    for (const Table& table : mTables) {
        auto entry = table.find(key);
        if (entry != table.end() && !entry->second.empty()) return entry->second;
    }
    return std::string();
}
