// The desktop entry and the MIME package name the native kinds of the type table, in its order.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Documents/KVDocumentTypes.h"

namespace {

// Reads korvel.desktop and korvel.xml from the source tree, picks out their MIME types and glob
// patterns with regular expressions, and compares them with lists built from NativeFileKinds().
// The comparison is of whole vectors, so a type that is missing, extra or out of place fails. A
// file that can't be opened is reported by name and read as empty text.
std::string ReadDesktopFile(const std::string& name) {
    std::ifstream file(std::string(KORVEL_SOURCE_DIR) + "/resources/desktop/" + name);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The MIME types of the entry's MimeType key, in order.
std::vector<std::string> EntryMimeTypes(const std::string& entry) {
    std::smatch line;
    // The key must begin the text or follow a line break, so a longer key that ends in MimeType is
    // not taken for it. Group 2 is the rest of that line.
    if (!std::regex_search(entry, line, std::regex("(^|\n)MimeType=([^\n]*)"))) return {};
    std::vector<std::string> types;
    std::istringstream list(line[2].str());
    // A list "a;;b;" is read as "a", "" and "b": the empty piece is dropped, and the closing
    // semicolon adds none.
    for (std::string type; std::getline(list, type, ';');)
        if (!type.empty()) types.push_back(type);
    return types;
}

// Each type of the package with its glob patterns, in order: "type *.a *.b".
std::vector<std::string> PackageTypes(const std::string& package) {
    // The body pattern also crosses line breaks, and it stops at the first closing tag, so one
    // type does not collect the globs of the next.
    const std::regex typeElement("<mime-type type=\"([^\"]+)\">([\\s\\S]*?)</mime-type>");
    const std::regex glob("<glob pattern=\"([^\"]+)\"");
    std::vector<std::string> types;
    for (std::sregex_iterator it(package.begin(), package.end(), typeElement), end; it != end; ++it) {
        std::string described = (*it)[1].str();
        // Kept in a named string because the inner iterator points into it for the whole loop.
        const std::string body = (*it)[2].str();
        for (std::sregex_iterator g(body.begin(), body.end(), glob); g != end; ++g)
            described += " " + (*g)[1].str();
        types.push_back(described);
    }
    return types;
}

TEST(KVDesktopFilesTest, TheEntryOpensTheNativeKindsOfTheTypeTable) {
    std::vector<std::string> expected;
    for (const KVDocumentTypes::NativeFileKind& kind : KVDocumentTypes::NativeFileKinds())
        expected.push_back(kind.mimeType);
    EXPECT_EQ(EntryMimeTypes(ReadDesktopFile("korvel.desktop")), expected);
}

TEST(KVDesktopFilesTest, ThePackageDescribesTheNativeKindsByTheirExtensions) {
    std::vector<std::string> expected;
    for (const KVDocumentTypes::NativeFileKind& kind : KVDocumentTypes::NativeFileKinds())
        expected.push_back(kind.mimeType + " *." + kind.extension);
    EXPECT_EQ(PackageTypes(ReadDesktopFile("korvel.xml")), expected);
}

TEST(KVDesktopFilesTest, TheNativeKindsAreTheDocumentAndTheTemplate) {
    std::vector<std::string> kinds;
    for (const KVDocumentTypes::NativeFileKind& kind : KVDocumentTypes::NativeFileKinds())
        kinds.push_back(kind.type + " " + kind.extension);
    EXPECT_EQ(kinds, (std::vector<std::string>{"com.korvel.kvx kvx", "com.korvel.kvxt kvxt"}));
}

}  // namespace
