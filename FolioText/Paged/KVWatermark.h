#pragma once
// KVWatermark: the text printed across every page of a paged text.

#include <memory>
#include <string>
#include <vector>

class KVFolioText;

// Its look (opacity in percent, direction, size in points) and its text, a text object of its own
// so that the text keeps fonts; with the names of the copies' recipients and the watermark image
// (its reference text, with `size` as its height). Main thread only.
class KVWatermark {
public:
    static constexpr int kDefaultOpacity = 70;
    static constexpr const char* kDefaultDirection = "Diagonal Descending";
    static constexpr int kDefaultSize = 144;

    KVWatermark();
    ~KVWatermark();
    KVWatermark(const KVWatermark&) = delete;
    KVWatermark& operator=(const KVWatermark&) = delete;

    int opacity = kDefaultOpacity;
    std::string direction = kDefaultDirection;
    int size = kDefaultSize;
    // What names the image; kept as the document gives it, never opened from here.
    std::string image;
    // One name per recipient of a distributed copy, in the order given.
    std::vector<std::string> distribution;

    KVFolioText& GetText() { return *mText; }
    const KVFolioText& GetText() const { return *mText; }

private:
    std::unique_ptr<KVFolioText> mText;
};
