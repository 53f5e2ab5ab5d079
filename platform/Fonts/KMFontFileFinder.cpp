/*
 * Resolves a font file name, and optionally a PostScript name, to a path, face index and family.
 * Find asks a Listing, a snapshot of fontconfig's fonts, and only on a miss walks the font folders
 * and reads matching files through FreeType. Results from the listing are marked as listed; those
 * from the folder walk keep the flag false, which tells callers that fontconfig did not supply
 * them. A caller with several names should build one Listing and pass it to each look-up.
 */
#include "platform/Fonts/KMFontFileFinder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/Fonts/detail/KMFontconfigHandles.h"

namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts";

std::string GetString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    // A missing property becomes an empty string; a present one is copied, because the pattern
    // keeps ownership of its characters.
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

std::int32_t GetIndex(FcPattern* pattern) {
    int index = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch) return 0;
    return index;
}

std::string BaseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// True when the pattern is the wanted face (a PostScript name given) or any face of the file.
bool MatchesFace(FcPattern* pattern, const std::string& postScriptName) {
    return postScriptName.empty() || GetString(pattern, FC_POSTSCRIPT_NAME) == postScriptName;
}

// The face of one file on disk, read with fontconfig's FreeType scanner.
std::optional<KMFontFileFinder::Location> ScanFile(const std::string& path,
                                                   const std::string& postScriptName) {
    // One is enough to enter the loop; the query then stores the file's real face count, so a
    // collection of four faces is tried at indexes 0 to 3. The cap of 256 bounds the loop whatever
    // count is reported.
    int count = 1;
    for (int index = 0; index < count && index < 256; ++index) {
        KMFontconfig::PatternPtr face(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()),
                                                      static_cast<unsigned>(index), nullptr, &count));
        // A face that cannot be read ends the scan of this file, even if later indexes remain.
        if (!face) return std::nullopt;
        if (MatchesFace(face.get(), postScriptName))
            return KMFontFileFinder::Location{path, index, GetString(face.get(), FC_FAMILY)};
    }
    return std::nullopt;
}

// The folders without those inside another one of them, so that each is walked once.
std::vector<std::string> OutermostFolders(std::vector<std::string> folders) {
    // Sorting puts a folder before everything below it, so comparing with the folders already kept
    // is enough.
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> outermost;
    for (const std::string& folder : folders) {
        const bool inside =
            std::any_of(outermost.begin(), outermost.end(), [&folder](const std::string& outer) {
                // The separator check stops a shared prefix from counting as nesting: with
                // "/usr/share/fonts" kept, "/usr/share/fonts/truetype" is dropped but
                // "/usr/share/fonts2" stays.
                return folder == outer ||
                       (folder.size() > outer.size() && folder.compare(0, outer.size(), outer) == 0 &&
                        (outer.back() == '/' || folder[outer.size()] == '/'));
            });
        if (!inside) outermost.push_back(folder);
    }
    return outermost;
}

}  // namespace

std::optional<KMFontFileFinder::Location> KMFontFileFinder::Find(const std::string& fileName,
                                                                 const std::string& postScriptName) {
    if (fileName.empty()) return std::nullopt;
    return Find(Listing(), fileName, postScriptName);
}

std::optional<KMFontFileFinder::Location> KMFontFileFinder::Find(const Listing& listing,
                                                                 const std::string& fileName,
                                                                 const std::string& postScriptName) {
    if (fileName.empty()) return std::nullopt;
    if (auto listed = listing.Find(fileName, postScriptName)) {
        listed->listed = true;
        return listed;
    }
    return FindInFolders(GetFontFolders(), fileName, postScriptName);
}

KMFontFileFinder::Listing::Listing() {
    // Each early return leaves the listing empty, so look-ups through it miss and Find goes on to
    // the folders.
    if (!FcInit()) return;
    KMFontconfig::PatternPtr pattern(FcPatternCreate());
    KMFontconfig::ObjectSetPtr objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_POSTSCRIPT_NAME, FC_FAMILY, nullptr));
    if (!pattern || !objects) return;
    KMFontconfig::FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return;
    mEntries.reserve(static_cast<std::size_t>(std::max(fonts->nfont, 0)));
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        std::string path = GetString(font, FC_FILE);
        if (path.empty()) continue;
        // Taken before the path is moved into the entry below.
        std::string name = BaseName(path);
        mEntries.push_back({std::move(name), GetString(font, FC_POSTSCRIPT_NAME),
                            Location{std::move(path), GetIndex(font), GetString(font, FC_FAMILY)}});
    }
}

std::optional<KMFontFileFinder::Location> KMFontFileFinder::Listing::Find(
    const std::string& fileName, const std::string& postScriptName) const {
    // fontconfig's order is not fixed: take the smallest path (and index) so that runs agree.
    std::optional<Location> best;
    for (const Entry& entry : mEntries) {
        if (entry.fileName != fileName || (!postScriptName.empty() && entry.postScriptName != postScriptName))
            continue;
        const Location& found = entry.location;
        // With "/a/x.ttc" at index 2, "/a/x.ttc" at index 0 and "/b/x.ttc" at index 0 all
        // matching, the second wins.
        if (!best || found.path < best->path || (found.path == best->path && found.index < best->index))
            best = found;
    }
    return best;
}

std::optional<KMFontFileFinder::Location> KMFontFileFinder::FindInFolders(
    const std::vector<std::string>& folders, const std::string& fileName, const std::string& postScriptName) {
    if (fileName.empty()) return std::nullopt;
    for (const std::string& folder : OutermostFolders(folders)) {
        // A fresh error code for each folder: a missing or unreadable one ends its own walk
        // without throwing, and the next folder is still searched.
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() != fileName || !it->is_regular_file(error)) continue;
            // A file with the right name but without the wanted face does not end the search;
            // another copy further on may have it.
            if (auto found = ScanFile(it->path().string(), postScriptName)) return found;
        }
    }
    return std::nullopt;
}

std::vector<std::string> KMFontFileFinder::GetFontFolders() {
    std::vector<std::string> folders;
    if (FcInit()) {
        KMFontconfig::StrListPtr dirs(FcConfigGetFontDirs(nullptr));
        if (dirs) {
            while (FcChar8* dir = FcStrListNext(dirs.get()))
                folders.emplace_back(reinterpret_cast<const char*>(dir));
        }
    }
    // Also covers a fontconfig that fails to start, where this is the only folder returned.
    if (std::find(folders.begin(), folders.end(), kSystemFontFolder) == folders.end())
        folders.emplace_back(kSystemFontFolder);
    return folders;
}
