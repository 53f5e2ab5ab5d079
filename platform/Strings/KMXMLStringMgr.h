#pragma once
// The Linux XML string manager: key → text tables read from XML property-list files.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Common/Strings/KVXMLStringMgr.h"

// Reads every "*.plist" file of one folder once, in file-name order, and keeps each that parses
// as an XML property list whose top object is a dictionary. A lookup asks the tables in that
// order and answers the first non-empty string value.
class KMXMLStringMgr : public KVXMLStringMgr {
public:
    using Table = std::map<std::string, std::string>;

    // Reads the tables of the folder; a missing folder gives a manager without tables.
    explicit KMXMLStringMgr(const std::filesystem::path& folder);
    ~KMXMLStringMgr() override;

    // The application's string tables: the folder "StringTables" of the resources folder that the
    // directory factory answers; empty when no directory factory is installed.
    static std::filesystem::path GetDefaultFolder();

    std::string GetString(const std::string& key) const override;

    // The number of tables that were read (the files that parsed).
    int GetTableCount() const { return static_cast<int>(mTables.size()); }

private:
    std::vector<Table> mTables;
};
