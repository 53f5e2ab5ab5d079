#pragma once
// KVFolioData: the settings that travel with a text object's stream form.

#include <cstdint>

#include "Common/Graphics/KVColor.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Streams/KVStreamObject.h"

// The text object's persistent settings, written after its engine document as one record:
// the foreground and invisibles colours, the two paint-surface flags, a reserved int (1), the
// spelling data as a nested record and a reserved flag, in that order.
class KVFolioData : public KVStreamObject {
public:
    static constexpr KVColor kDefaultInvisiblesColor{0xECEC, 0xECEC, 0xECEC};
    static constexpr std::int32_t kNormalLeading = 1;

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
    // Kept, streamed and copied; nothing in the text object reads them.
    std::int32_t reservedInt = 1;
    // The document leading the page settings of the native file carry: -1 very tight, 0 tight,
    // 1 normal, 2 loose. Not part of the record above.
    std::int32_t documentLeading = kNormalLeading;
    bool reservedFlag = false;
    // The ignored ranges and words of the spelling checker; its ranges follow the text's edits.
    KVSpellCheckDocData spellingData;

private:
    // The one list of the fields, walked by Read and Write.
    template <class Stream, class Data>
    static void TransferFields(Stream& stream, Data& data);
};
