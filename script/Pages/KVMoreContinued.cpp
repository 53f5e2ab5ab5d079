/*
 * Holds one set of page-break mark settings, fills it with the standard values and moves it to and
 * from a stream. Switches and texts lie in parallel arrays, and access by mark number goes through
 * CheckedMark. Setting a text, applying the standard markers and reading a record each end by
 * calling KVSmartTypeListWrites::Note.
 */
#include "script/Pages/KVMoreContinued.h"

#include <cstddef>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "script/Aids/KVSmartTypeListWrites.h"

namespace {

// The standard texts and switches, by mark number.
constexpr std::array<const char*, KVMoreContinued::kMarkCount> kStandardTexts{"(MORE)", "(CONT'D)",
                                                                              "(CONTINUED)", "CONTINUED:"};
// Must stay in step with kStandardTexts: index 1 pairs "(CONT'D)" with on, index 3 pairs
// "CONTINUED:" with off.
constexpr std::array<bool, KVMoreContinued::kMarkCount> kStandardSwitches{true, true, false, false};

}  // namespace

KVMoreContinued::KVMoreContinued()
    : mFontSpec(KVFontSpec::GetDefaultFontName(), kStandardFontSize, 0, KVColor::Black, KVColor::White) {}

KVMoreContinued KVMoreContinued::StandardSettings() {
    KVMoreContinued settings;
    settings.mFontSpec = KVFontSpec(kStandardFontName, kStandardFontSize, 0, KVColor::Black, KVColor::White);
    settings.ApplyStandardMarkers();
    settings.mAutomaticCharacterContinueds = true;
    // The default constructor leaves this on, and ApplyStandardMarkers doesn't touch it, so it is
    // cleared here.
    settings.mContinuedNumber = false;
    return settings;
}

void KVMoreContinued::ApplyStandardMarkers() {
    for (std::size_t i = 0; i < kMarkCount; ++i) {
        mMarkerTexts[i] = kStandardTexts[i];
        mBreakSwitches[i] = kStandardSwitches[i];
    }
    KVSmartTypeListWrites::Note();
}

// ---- Stream form -------------------------------------------------------------------------

// Read aside and taken whole, so that a damaged record changes nothing.
void KVMoreContinued::Read(KVIStream& stream) {
    KVMoreContinued read(*this);
    read.ReadFields(stream);
    // Mapped while still on the copy, so a throw here also leaves the current settings alone.
    read.MapFontName();
    *this = read;
    // Reached only once the new settings are in place; a failed read notes nothing.
    KVSmartTypeListWrites::Note();
}

void KVMoreContinued::ReadFields(KVIStream& stream) {
    stream.ReadObject(mFontSpec);
    // No count is stored, so kMarkCount fixes how many switches and texts a record has; changing
    // it changes the record's layout.
    for (bool& on : mBreakSwitches) stream >> on;
    for (std::string& text : mMarkerTexts) stream >> text;
    // Continued numbering first: the reverse of the declaration order.
    stream >> mContinuedNumber;
    stream >> mAutomaticCharacterContinueds;
}

// Has to keep exactly the field order of ReadFields, since nothing in the record names the fields.
void KVMoreContinued::Write(KVOStream& stream) {
    stream.WriteObject(mFontSpec);
    for (bool on : mBreakSwitches) stream << on;
    for (const std::string& text : mMarkerTexts) stream << text;
    stream << mContinuedNumber;
    stream << mAutomaticCharacterContinueds;
}

void KVMoreContinued::MapFontName() {
    mFontSpec.SetName(KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetFontName(mFontSpec.GetName()));
}

// ---- Marks -------------------------------------------------------------------------------

int KVMoreContinued::CheckedMark(int which) {
    // Tested as an int, before the callers cast to size_t, where -1 would become a huge index. The
    // arrays' operator[] makes no check of its own.
    if (which < 0 || which >= kMarkCount) throw KVException("MORE/CONTINUED mark number out of range", 0);
    return which;
}

bool KVMoreContinued::GetBreakSwitch(int which) const {
    return mBreakSwitches[static_cast<std::size_t>(CheckedMark(which))];
}

void KVMoreContinued::SetBreakSwitch(int which, bool on) {
    mBreakSwitches[static_cast<std::size_t>(CheckedMark(which))] = on;
}

std::string KVMoreContinued::GetMarkerText(int which) const {
    return mMarkerTexts[static_cast<std::size_t>(CheckedMark(which))];
}

void KVMoreContinued::SetMarkerText(int which, const std::string& text) {
    // A bad mark number throws before the text changes or Note is called.
    mMarkerTexts[static_cast<std::size_t>(CheckedMark(which))] = text;
    KVSmartTypeListWrites::Note();
}
