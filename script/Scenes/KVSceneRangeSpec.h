#pragma once
// KVSceneRangeSpec: the scene around a position of a screenplay text.

#include <memory>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"

class KVLaidOutParagraphs;
class KVSPText;

// The stretch of a screenplay text from the Scene Heading paragraph at or before the position
// (or from the text's start) to the next Scene Heading paragraph (or the text's end). A scene's
// extent is never stored: it is resolved anew from the position on every call, so it follows the
// current text. With trim, the range stops before an end-of-scene marker paragraph and before the
// tabs, paragraph breaks and blanks that end the scene. Resolving it against anything but a
// screenplay text throws KVAssert.
class KVSceneRangeSpec : public KVRangeSpec {
public:
    enum class Trim { kNo, kYes };

    // The position is copied.
    KVSceneRangeSpec(const KVPositionSpec& position, Trim trim);
    // The scene at offset 0, untrimmed (the state NewInstance gives before CopyTo).
    KVSceneRangeSpec();

    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    // Clones keep the position and the trim flag.
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;

    const KVPositionSpec& GetScenePosition() const { return mScenePosition; }
    Trim GetTrim() const { return mTrim; }

    // The end of the trimmed scene that spans {start, end} untrimmed.
    static int TrimEnd(KVSPText& text, int start, int end);
    // The same, the elements of the paragraphs read from the text's paragraphs as they now are.
    static int TrimEnd(KVSPText& text, int start, int end, const KVLaidOutParagraphs& paragraphs);
    // The untrimmed scene around the offset, the elements of the paragraphs read from the text's
    // paragraphs as they now are: the range GetRange gives, without a query per paragraph.
    static KVGenericRange<int> FindScene(KVSPText& text, int offset, const KVLaidOutParagraphs& paragraphs);
    // Where the untrimmed scene around the offset starts, as GetRange gives it, without the walk
    // on to its end.
    static int FindSceneStart(KVSPText& text, int offset);

private:
    // The end before the blanks, tabs and paragraph breaks that end {start, end}.
    static int TrimTrailingBlanks(KVSPText& text, int start, int end);
    static int FindStart(KVSPText& text, int offset);
    int FindEnd(KVSPText& text, int offset) const;

    KVPositionSpec mScenePosition;
    Trim mTrim;
};
