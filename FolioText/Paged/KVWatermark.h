#pragma once
// KVWatermark: the watermark settings of one paged text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KVFolioText;

// Its look (opacity in percent, placement, image height in points), its text (a text object of its
// own, so that the text keeps its fonts), the watermark image (its reference, as the document gives
// it, never opened from here) and the names of the copies' recipients. A plain record: no setter
// checks its value. Main thread only.
class KVWatermark {
public:
    static constexpr std::int32_t kDefaultOpacity = 70;
    static constexpr const char* kDefaultPosition = "Diagonal Descending";
    static constexpr std::int32_t kDefaultHeight = 144;

    // Makes the (empty) text object first, then the default look.
    KVWatermark();
    // Deletes the text object before the strings and names.
    ~KVWatermark();
    KVWatermark(const KVWatermark&) = delete;
    KVWatermark& operator=(const KVWatermark&) = delete;

    std::int32_t GetOpacity() const { return mOpacity; }
    void SetOpacity(std::int32_t opacity) { mOpacity = opacity; }
    std::string GetPosition() const { return mPosition; }
    void SetPosition(const std::string& position) { mPosition = position; }
    std::string GetImage() const { return mImage; }
    void SetImage(const std::string& image) { mImage = image; }
    std::int32_t GetHeight() const { return mHeight; }
    void SetHeight(std::int32_t height) { mHeight = height; }

    // The owned text object, changed in place and never deleted by the caller: the same object for
    // the record's whole life.
    KVFolioText* GetText() const { return mText.get(); }

    // A copy of the names, in order.
    std::vector<std::string> GetDistribution() const { return mDistribution; }
    // Replaces the whole list (an empty one removes every name).
    void SetDistribution(const std::vector<std::string>& names) { mDistribution = names; }

private:
    std::int32_t mOpacity = kDefaultOpacity;
    std::string mPosition;
    std::string mImage;
    std::int32_t mHeight = kDefaultHeight;
    std::unique_ptr<KVFolioText> mText;
    std::vector<std::string> mDistribution;
};
