#pragma once
// KVFolioData: the settings that travel with a text object's stream form.

#include <cstdint>

#include "Common/Graphics/KVColor.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Streams/KVStreamObject.h"

// The text object's persistent settings, written after its engine document as one record:
// the foreground and invisibles colours, the two paint-surface flags, the character-spacing
// mode, the spelling data as a nested record and a reserved flag, in that order.
class KVFolioData : public KVStreamObject {
public:
    static constexpr KVColor kDefaultInvisiblesColor{0xECEC, 0xECEC, 0xECEC};
    // The character-spacing modes.
    static constexpr std::int32_t kVeryTightSpacing = -1;
    static constexpr std::int32_t kTightSpacing = 0;
    static constexpr std::int32_t kNormalSpacing = 1;
    static constexpr std::int32_t kLooseSpacing = 2;

    // The points every character's advance grows by in a spacing mode: loose +1, tight -1, very
    // tight -2; normal and any other mode 0.
    static int SpacingAdjustment(std::int32_t mode);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The text colour kept for the theme.
    KVColor foregroundColor;
    // The colour of invisible characters.
    KVColor invisiblesColor = kDefaultInvisiblesColor;
    // After a new paint surface is set, the view rectangle becomes the surface's bounds.
    bool viewFollowsSurface = false;
    // After a new paint surface is set, a narrower page area is centred in it horizontally.
    bool centerHorizontally = false;
    // The character-spacing mode the text lays out with (the native file's page layout calls it
    // the document leading): kVeryTightSpacing, kTightSpacing, kNormalSpacing or
    // kLooseSpacing; another value is kept and lays out as normal. Change it through
    // KVFolioText::SetSpacingMode, which lays the text out again.
    std::int32_t spacingMode = kNormalSpacing;
    // Kept, streamed and copied; nothing in the text object reads it.
    bool reservedFlag = false;
    // The ignored ranges and words of the spelling checker; its ranges follow the text's edits.
    KVSpellCheckDocData spellingData;

private:
    // The one list of the fields, walked by Read and Write.
    template <class Stream, class Data>
    static void TransferFields(Stream& stream, Data& data);
};
