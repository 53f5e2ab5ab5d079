#pragma once
// KMFontFileFinder: finds font files of this machine by file name or PostScript name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Looks font files up through fontconfig's list of fonts; when fontconfig does not list a file,
// searches its font folders (and /usr/share/fonts) by file name and reads the file's faces.
class KMFontFileFinder {
public:
    // One face of a font file.
    struct Location {
        std::string path;
        std::int32_t index = 0;  // face index inside a collection file
        std::string family;      // the face's first family name
        bool listed = false;     // fontconfig lists the file, so Qt's font database has it too
    };

    // fontconfig's list of fonts, read once for several look-ups (reading it is most of a
    // look-up's cost).
    class Listing {
    public:
        Listing();
        // The listed face, as Find answers it; none when fontconfig does not list it.
        std::optional<Location> Find(const std::string& fileName, const std::string& postScriptName) const;

    private:
        struct Entry {
            std::string fileName;
            std::string postScriptName;
            Location location;
        };
        std::vector<Entry> mEntries;
    };

    // The face whose file is named `fileName` (no folder) and, when `postScriptName` is not
    // empty, whose PostScript name is `postScriptName` (for faces inside collections).
    static std::optional<Location> Find(const std::string& fileName, const std::string& postScriptName = {});
    // The same, looked up in a listing already read.
    static std::optional<Location> Find(const Listing& listing, const std::string& fileName,
                                        const std::string& postScriptName = {});

    // The folders fontconfig reads fonts from, then /usr/share/fonts when not among them.
    static std::vector<std::string> GetFontFolders();

    // The search without fontconfig's list: walks the folders (and their subfolders) for a file
    // of that name and reads its faces.
    static std::optional<Location> FindInFolders(const std::vector<std::string>& folders,
                                                 const std::string& fileName,
                                                 const std::string& postScriptName = {});
};
