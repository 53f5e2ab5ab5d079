#pragma once
// KVRevisionObject: one revision set of a script.

#include <array>
#include <cstdint>
#include <string>

#include "Common/Core/KVNameObject.h"
#include "Common/Graphics/KVColor.h"
#include "script/Revisions/KVRevisionMarkMetrics.h"

// A named revision set with its colour (that of its marks and revised text), its page colour, its
// id, the style of its revised text, its margin mark and whether it is a revision of the whole script.
// Record: a version (int32), the name (string), the colour (three int32 channels), the id
// (int32), then from version 2 on the page colour, the style (int32), the mark (string) and the
// full-revision flag, so that copies and undo snapshots keep them; a version-1 record leaves
// them at their defaults. The measures of the mark are kept in memory only.
class KVRevisionObject : public KVNameObject {
public:
    static constexpr std::int32_t kNoID = -1;
    // The highest id text can be marked with (its style entry holds 16 signed bits).
    static constexpr std::int32_t kMaxID = 32767;
    static constexpr std::int32_t kVersion = 2;
    static constexpr const char* kDefaultMark = "*";

    // A paper colour of a revised page: white or one of the nine revision papers, with the word
    // that names it (empty for white).
    struct PageColor {
        const char* word;
        KVColor color;
    };
    // White first, then blue, pink, yellow, green, goldenrod, buff, salmon, cherry and tan.
    static const std::array<PageColor, 10>& GetStandardPageColors();
    static bool IsStandardPageColor(const KVColor& color);

    KVRevisionObject() = default;
    KVRevisionObject(std::string name, const KVColor& color, std::int32_t id);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::int32_t GetID() const { return mID; }
    void SetID(std::int32_t id) { mID = id; }
    const KVColor& GetColor() const { return mColor; }
    void SetColor(const KVColor& color) { mColor = color; }
    // The colour of the pages the set governs while revision page colours are shown; white at
    // first.
    const KVColor& GetPageColor() const { return mPageColor; }
    // Only a standard page colour is taken; any other leaves the page colour as it was.
    void SetPageColor(const KVColor& color);
    // Style bits switched on for revised text.
    int GetStyle() const { return mStyle; }
    void SetStyle(int style) { mStyle = style; }
    // The mark drawn in the margin beside revised lines; a new mark must be measured again.
    const std::string& GetMark() const { return mMark; }
    void SetMark(const std::string& mark);
    bool GetFullRevision() const { return mFullRevision; }
    void SetFullRevision(bool full) { mFullRevision = full; }
    KVRevisionMarkMetrics& GetMarkMetrics() { return mMarkMetrics; }
    const KVRevisionMarkMetrics& GetMarkMetrics() const { return mMarkMetrics; }

private:
    KVColor mColor;
    KVColor mPageColor = KVColor::White;
    std::int32_t mID = kNoID;
    int mStyle = 0;
    std::string mMark = kDefaultMark;
    bool mFullRevision = false;
    KVRevisionMarkMetrics mMarkMetrics;
};
