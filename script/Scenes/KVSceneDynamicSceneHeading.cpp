/*
 * Splits a scene's heading into intro, location and time of day, entirely during construction. The
 * intro is cut off first and the rest is kept as the location, which the second step cuts again at
 * the time separator, so the two steps depend on their order. Both read their separators and lists
 * of known names from the script's text when there is one. With the default separators, "INT.
 * HOUSE - DAY" gives INT, HOUSE and DAY.
 */
#include "script/Scenes/KVSceneDynamicSceneHeading.h"

#include "Common/Core/KVNameObject.h"
#include "Common/Strings/KVString.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"

namespace {

// Tab, carriage return and space.
const std::string& WhiteSpace() {
    static const std::string kWhiteSpace = KVString::GetWhiteSpace().ToStdString();
    return kWhiteSpace;
}

std::string Trimmed(const std::string& text, const std::string& set) {
    KVString trimmed(text);
    trimmed.Trim(KVString(set));
    return trimmed.ToStdString();
}

std::string TrimmedRight(const std::string& text, const std::string& set) {
    KVString trimmed(text);
    trimmed.TrimRight(KVString(set));
    return trimmed.ToStdString();
}

std::string UpperCase(const std::string& text) {
    KVString upper(text);
    upper.ToUpper();
    return upper.ToStdString();
}

}  // namespace

KVSceneDynamicSceneHeading::KVSceneDynamicSceneHeading(const KVScene& scene, KVScript* script)
    : mText(script ? script->GetText() : nullptr) {
    std::string introSeparator = kDefaultIntroSeparator;
    std::string timeSeparator = kDefaultTimeSeparator;
    if (mText) {
        introSeparator = KVSPTextData::Of(*mText).GetSceneIntroSeparator();
        timeSeparator = KVSPTextData::Of(*mText).GetTimeOfDaySeparator();
    }
    // The heading arrives untrimmed, and a leading blank would keep a known intro from matching at
    // its first character.
    SplitIntro(Trimmed(scene.GetHeading(), WhiteSpace()), introSeparator);
    SplitTime(timeSeparator);
}

// The intro is the longest of the script's intros (or two of them joined by a slash, as in
// INT./EXT.) that the heading starts with, followed by a visible separator character; failing
// that, it ends at the first visible separator character wherever it stands. The location starts
// after the whole separator.
void KVSceneDynamicSceneHeading::SplitIntro(const std::string& heading, const std::string& separator) {
    const std::string visible = Trimmed(separator, WhiteSpace());
    std::size_t end = visible.empty() ? std::string::npos : KnownIntroLength(heading, visible);
    // Zero can only mean that no known intro matched, because empty names are never collected.
    // Here any single visible character of the separator ends the intro.
    if (end == 0) end = visible.empty() ? std::string::npos : heading.find_first_of(visible);
    if (end == std::string::npos) {
        mLocation = heading;
        return;
    }
    mIntro = heading.substr(0, end);
    // For "INT. HOUSE" the intro ends at 3 and the two-character separator puts the location at 5.
    // A heading that stops at its separator leaves the location empty.
    if (end + separator.size() < heading.size()) mLocation = heading.substr(end + separator.size());
}

// The time of day follows the last visible time separator, unless that last part is no known time
// while the whole location is a known location.
void KVSceneDynamicSceneHeading::SplitTime(const std::string& separator) {
    const std::string visible = Trimmed(separator, WhiteSpace());
    // A separator with nothing visible puts the cut at the location's end, which leaves the time
    // empty.
    const std::size_t found = visible.empty() ? mLocation.size() : mLocation.rfind(visible);
    if (found == std::string::npos) {
        mLocation = TrimmedRight(mLocation, separator);
        return;
    }
    const std::string partTrim = visible + WhiteSpace();
    const std::string candidate = Trimmed(mLocation.substr(found), partTrim);
    Names* times = mText ? &KVSPTextData::Of(*mText).GetSmartTypeTimesOfDay() : nullptr;
    Names* locations = mText ? &KVSPTextData::Of(*mText).GetSmartTypeLocations() : nullptr;
    // "HOUSE - GARAGE" stays whole when it is a listed location and GARAGE is no listed time.
    // Without a text both lookups fail, so the last part is taken as the time.
    if (!ListHas(times, candidate, partTrim) && ListHas(locations, mLocation, partTrim)) {
        mLocation = TrimmedRight(mLocation, separator);
        return;
    }
    mTime = candidate;
    mLocation = TrimmedRight(mLocation.substr(0, found), separator);
}

std::size_t KVSceneDynamicSceneHeading::KnownIntroLength(const std::string& heading,
                                                         const std::string& visible) const {
    if (!mText) return 0;
    std::vector<std::string> intros;
    for (const KVNameObject& entry : KVSPTextData::Of(*mText).GetSmartTypeSceneIntros()) {
        const std::string intro = Trimmed(Trimmed(UpperCase(entry.GetName()), WhiteSpace()), visible);
        if (!intro.empty()) intros.push_back(intro);
    }
    // Fixed before the pairs are appended, so that pairs are not joined again. INT and EXT give
    // "INT./EXT"; without it, "INT./EXT. HOUSE" would match only INT and leave "EXT. HOUSE" as the
    // location.
    const std::size_t single = intros.size();
    for (std::size_t first = 0; first < single; ++first)
        for (std::size_t second = 0; second < single; ++second)
            if (first != second) intros.push_back(intros[first] + visible.front() + '/' + intros[second]);
    std::size_t longest = 0;
    for (const std::string& intro : intros)
        if (intro.size() > longest && heading.size() > intro.size() && heading.starts_with(intro) &&
            visible.find(heading[intro.size()]) != std::string::npos)
            longest = intro.size();
    return longest;
}

// Only the entry is normalised; the value must already be in upper case, as text taken from the
// heading is.
bool KVSceneDynamicSceneHeading::ListHas(const Names* list, const std::string& value,
                                         const std::string& trimSet) {
    if (!list) return false;
    for (const KVNameObject& entry : *list)
        if (Trimmed(UpperCase(entry.GetName()), trimSet) == value) return true;
    return false;
}
