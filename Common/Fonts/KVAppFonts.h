#pragma once
// KVAppFonts: the application's own font faces and the files that serve them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"

// The table from the application's own family names ("Courier Korvel", "Sans Devanagari Korvel",
// "Sans Mono CJK Korvel", and the label families the platform serves by file, such as "Arial")
// and faces to the font files that serve them. The platform fills it at
// start-up, before the font table is first used, with the files it registered (Linux:
// KMAppFonts); the font mapping and the text engine's drawing port take the files from here
// rather than from the system's style matching. The default instance is empty.
class KVAppFonts : public KVAbstractSingleton<KVAppFonts> {
public:
    enum class Face : std::int32_t { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

    // One registered face.
    struct FaceFile {
        std::string family;  // the application's family name
        Face face = Face::kRegular;
        std::string path;            // absolute path of the font file
        std::int32_t index = 0;      // face index inside a font collection file
        std::string platformFamily;  // the name the platform's font system gives the file's face
    };

    static constexpr const char* kScreenplayFamily = "Courier Korvel";
    static constexpr const char* kDevanagariFamily = "Sans Devanagari Korvel";
    static constexpr const char* kCJKFamily = "Sans Mono CJK Korvel";

    // The screenplay face measures as a 12-point screenplay Courier whatever its file says:
    // every advance 0.6 em (7.2 points at 12 points), a line exactly 1 em (12 points at 12).
    static constexpr double kScreenplayAdvanceEm = 0.6;
    static constexpr double kScreenplayLineHeightEm = 1.0;

    KVAppFonts();
    KVAppFonts(const KVAppFonts&) = delete;
    KVAppFonts& operator=(const KVAppFonts&) = delete;
    ~KVAppFonts() override;

    // Counts every change of the faces the table answers (an added or cleared face, a table made
    // or gone), process-wide: what was resolved from the table under another count is stale.
    static std::uint64_t GetGeneration();

    // The empty table made on first use.
    static std::unique_ptr<KVAppFonts> Create();

    // The face of a style word: bit 0x1 bold, bit 0x2 italic; other bits do not count.
    static Face FaceForStyle(std::int32_t style);

    // Adds a face, replacing an earlier file of the same family and face.
    void Add(const FaceFile& file);
    void Clear();

    // The file of exactly that family (byte for byte) and face; null when none.
    const FaceFile* Find(const std::string& family, Face face) const;
    // The closest file of the family for a style word: the exact face, else the face without
    // italic, else without bold, else the regular face, else any face; null for another family.
    const FaceFile* FindBest(const std::string& family, std::int32_t style) const;
    bool Contains(const std::string& family) const;
    // The families in the order their first face was added.
    std::vector<std::string> GetFamilies() const;
    const std::vector<FaceFile>& GetFaces() const { return mFaces; }

private:
    std::vector<FaceFile> mFaces;
};
