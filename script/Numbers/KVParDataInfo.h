#pragma once
// KVParDataInfo: the paragraph found by one paragraph-data search.

#include <string>

class KVElement;
class KVPositionSpec;
class KVSceneNumberMgr;

// Searches the paragraph runs from a position, forward or backward, for the nearest paragraph
// carrying a text of a paragraph-data kind (see KVSceneNumberMgr), optionally only among
// paragraphs of one element. Offset -1 and no text when none was found.
class KVParDataInfo {
public:
    enum class Direction { kBackward, kForward };

    KVParDataInfo() = default;
    KVParDataInfo(KVSceneNumberMgr& manager, int kind, const KVPositionSpec& position, Direction direction,
                  const KVElement* filter = nullptr);
    virtual ~KVParDataInfo() = default;

    // Start offset of the paragraph found; -1 when none.
    int GetOffset() const { return mOffset; }
    const std::string& GetText() const { return mText; }

private:
    int mOffset = -1;
    std::string mText;
};
