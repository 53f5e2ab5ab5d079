/*
 * Holds one revision set's record format and the checks on its page colour and mark. Both the
 * setters and the version-2 part of reading go through SetPageColor and SetMark, so a colour
 * outside the standard table is never taken from a record and a changed mark always loses its old
 * measures.
 */
#include "script/Revisions/KVRevisionObject.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

KVRevisionObject::KVRevisionObject(std::string name, const KVColor& color, std::int32_t id)
    : KVNameObject(std::move(name)), mColor(color), mID(id) {}

// Members are filled as the stream is read, so a failure partway can leave this set half changed;
// KVRevisionMgr::Read stays unaffected because it reads into a copied list.
void KVRevisionObject::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    stream >> KVNamedValue(version, "Version");
    KVNameObject::Read(stream);
    stream >> KVNamedValue(mColor, "Color") >> KVNamedValue(mID, "ID");
    // Returning here leaves the later fields as they were, which are the defaults only for a newly
    // built set.
    if (version < 2) return;
    KVColor page = KVColor::White;
    std::int32_t style = 0;
    std::string mark;
    bool full = false;
    stream >> KVNamedValue(page, "PageColor") >> KVNamedValue(style, "Style") >> KVNamedValue(mark, "Mark") >>
        KVNamedValue(full, "FullRevision");
    SetPageColor(page);
    mStyle = style;
    SetMark(mark);
    mFullRevision = full;
}

void KVRevisionObject::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    stream << KVNamedValue(version, "Version");
    KVNameObject::Write(stream);
    stream << KVNamedValue(mColor, "Color") << KVNamedValue(mID, "ID");
    std::int32_t style = mStyle;
    stream << KVNamedValue(mPageColor, "PageColor") << KVNamedValue(style, "Style")
           << KVNamedValue(mMark, "Mark") << KVNamedValue(mFullRevision, "FullRevision");
}

const std::array<KVRevisionObject::PageColor, 10>& KVRevisionObject::GetStandardPageColors() {
    // Built once on first use, so the returned reference stays valid for callers to keep.
    static const std::array<PageColor, 10> colors{{
        {"", KVColor::White},
        {"blue", KVColor(50886, 60909, 65278)},
        {"pink", KVColor(65021, 52428, 54484)},
        {"yellow", KVColor(65021, 65535, 43947)},
        {"green", KVColor(53713, 65278, 53456)},
        {"goldenrod", KVColor(64250, 52685, 14649)},
        {"buff", KVColor(64764, 60909, 40349)},
        {"salmon", KVColor(63736, 44718, 36494)},
        {"cherry", KVColor(64507, 42148, 46260)},
        {"tan", KVColor(65021, 61937, 51143)},
    }};
    return colors;
}

bool KVRevisionObject::IsStandardPageColor(const KVColor& color) {
    for (const PageColor& page : GetStandardPageColors())
        if (page.color == color) return true;
    return false;
}

void KVRevisionObject::SetPageColor(const KVColor& color) {
    // A refused colour is dropped silently; a caller that must know can ask IsStandardPageColor
    // first.
    if (IsStandardPageColor(color)) mPageColor = color;
}

void KVRevisionObject::SetMark(const std::string& mark) {
    mMark = mark;
    mMarkMetrics.MarkStale();
}
