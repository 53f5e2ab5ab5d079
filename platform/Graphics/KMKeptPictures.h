#pragma once
// KMKeptPictures: the pictures that drawings kept under a key are copied from.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

// The pictures of KMGraphicsImp::DrawKeptPicture, each under its full key (what the drawing
// depends on, with the device's pixel scale, the zoom and the picture's size). A drawing gets a
// picture the second time it is asked for: one drawn once and never again (a card scrolled past,
// which its view keeps a picture of anyway) costs no picture and no copy. The least recently used
// go once the pictures take more bytes than the budget, and all of them when the application's
// font table changes, since a family may then resolve to other faces. Main thread only.
class KMKeptPictures {
public:
    // A hundred cards of 300 by 180 points at two device pixels per point, with room to spare.
    static constexpr std::size_t kDefaultBudget = std::size_t{96} << 20;

    // The application's pictures.
    static KMKeptPictures& Get();

    KMKeptPictures() = default;
    KMKeptPictures(const KMKeptPictures&) = delete;
    KMKeptPictures& operator=(const KMKeptPictures&) = delete;

    // The picture kept under the key, now the most recently used; null when there is none.
    const QImage* Find(const std::string& key);
    // Whether a drawing under the key, with no picture, was asked for before and wants one now;
    // false the first time, which is noted.
    bool WantsPicture(const std::string& key);
    // Keeps the picture under the key, in place of any kept under it, and answers the kept copy.
    // A picture larger than the whole budget is answered but not kept.
    const QImage& Keep(const std::string& key, QImage picture);
    void Clear();

    // Bytes of pixels the pictures may take together.
    void SetBudget(std::size_t bytes);
    std::size_t GetBudget() const { return mBudget; }
    std::size_t GetByteCount() const { return mBytes; }
    std::size_t GetCount() const { return mEntries.size(); }
    // How many pictures were made (given to Keep) since the start.
    std::uint64_t GetMadeCount() const { return mMade; }

private:
    struct Entry {
        std::string key;
        QImage picture;
    };

    static std::size_t BytesOf(const QImage& picture);
    // Lets the least recently used go until the pictures fit the budget.
    void Trim();
    // Empties the pictures when the font table is not the one they were drawn under.
    void CheckFonts();

    // The hashes of keys asked for once, forgotten all together when there are this many.
    static constexpr std::size_t kAskedLimit = 8192;

    std::list<Entry> mEntries;  // the most recently used first
    std::unordered_set<std::size_t> mAsked;
    std::unordered_map<std::string, std::list<Entry>::iterator> mIndex;
    std::size_t mBytes = 0;
    std::size_t mBudget = kDefaultBudget;
    std::uint64_t mMade = 0;
    std::uint64_t mFontGeneration = 0;
    QImage mUnkept;  // the last picture too large to keep
};
