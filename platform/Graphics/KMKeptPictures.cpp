/*
 * Keeps rendered pictures under string keys in a least-recently-used cache bounded by bytes. The
 * list holds the pictures in order of use and the index maps a key to its list node, so list,
 * index and byte total must change together. Find, WantsPicture and Keep first compare the font
 * generation, and a change empties the cache before they go on.
 */
#include "platform/Graphics/KMKeptPictures.h"

#include <functional>
#include <utility>

#include "Common/Fonts/KVAppFonts.h"

KMKeptPictures& KMKeptPictures::Get() {
    // Pictures are plain memory, so they may be let go after the application has ended.
    static KMKeptPictures pictures;
    return pictures;
}

std::size_t KMKeptPictures::BytesOf(const QImage& picture) {
    return static_cast<std::size_t>(picture.sizeInBytes());
}

void KMKeptPictures::CheckFonts() {
    const std::uint64_t generation = KVAppFonts::GetGeneration();
    if (generation == mFontGeneration) return;
    Clear();
    mFontGeneration = generation;
}

const QImage* KMKeptPictures::Find(const std::string& key) {
    CheckFonts();
    const auto found = mIndex.find(key);
    if (found == mIndex.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator held in the index stays valid.
    mEntries.splice(mEntries.begin(), mEntries, found->second);
    return &found->second->picture;
}

bool KMKeptPictures::WantsPicture(const std::string& key) {
    CheckFonts();
    // Forgetting the hashes only delays pictures: a drawing noted before is treated as new.
    if (mAsked.size() >= kAskedLimit) mAsked.clear();
    // A hash collision only makes a picture one drawing early.
    return !mAsked.insert(std::hash<std::string>{}(key)).second;
}

const QImage& KMKeptPictures::Keep(const std::string& key, QImage picture) {
    CheckFonts();
    ++mMade;
    if (const auto found = mIndex.find(key); found != mIndex.end()) {
        mBytes -= BytesOf(found->second->picture);
        mEntries.erase(found->second);
        mIndex.erase(found);
    }
    if (BytesOf(picture) > mBudget) {
        mUnkept = std::move(picture);
        return mUnkept;
    }
    // Counted before the move, which leaves the local picture empty.
    mBytes += BytesOf(picture);
    mEntries.push_front({key, std::move(picture)});
    mIndex.emplace(key, mEntries.begin());
    Trim();
    return mEntries.front().picture;
}

void KMKeptPictures::Clear() {
    mAsked.clear();
    mIndex.clear();
    mEntries.clear();
    mBytes = 0;
    mUnkept = QImage();
}

void KMKeptPictures::SetBudget(std::size_t bytes) {
    mBudget = bytes;
    Trim();
}

void KMKeptPictures::Trim() {
    // A picture just kept fits the budget alone, so it never goes here.
    while (mBytes > mBudget && !mEntries.empty()) {
        // Size and key are read while the entry still exists; pop_back destroys both.
        mBytes -= BytesOf(mEntries.back().picture);
        mIndex.erase(mEntries.back().key);
        mEntries.pop_back();
    }
}
