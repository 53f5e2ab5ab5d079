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
    SplitIntro(Trimmed(scene.GetHeading(), WhiteSpace()), introSeparator);
    SplitTime(timeSeparator);
}

// The intro ends at the first visible separator character wherever it stands; the location starts
// after the whole separator.
void KVSceneDynamicSceneHeading::SplitIntro(const std::string& heading, const std::string& separator) {
    const std::string visible = Trimmed(separator, WhiteSpace());
    const std::size_t end = visible.empty() ? std::string::npos : heading.find_first_of(visible);
    if (end == std::string::npos) {
        mLocation = heading;
        return;
    }
    mIntro = heading.substr(0, end);
    if (end + separator.size() < heading.size()) mLocation = heading.substr(end + separator.size());
}

// The time of day follows the last visible time separator, unless that last part is no known time
// while the whole location is a known location.
void KVSceneDynamicSceneHeading::SplitTime(const std::string& separator) {
    const std::string visible = Trimmed(separator, WhiteSpace());
    const std::size_t found = visible.empty() ? mLocation.size() : mLocation.rfind(visible);
    if (found == std::string::npos) {
        mLocation = TrimmedRight(mLocation, separator);
        return;
    }
    const std::string partTrim = visible + WhiteSpace();
    const std::string candidate = Trimmed(mLocation.substr(found), partTrim);
    Names* times = mText ? &KVSPTextData::Of(*mText).GetSmartTypeTimesOfDay() : nullptr;
    Names* locations = mText ? &KVSPTextData::Of(*mText).GetSmartTypeLocations() : nullptr;
    if (!ListHas(times, candidate, partTrim) && ListHas(locations, mLocation, partTrim)) {
        mLocation = TrimmedRight(mLocation, separator);
        return;
    }
    mTime = candidate;
    mLocation = TrimmedRight(mLocation.substr(0, found), separator);
}

bool KVSceneDynamicSceneHeading::ListHas(const Names* list, const std::string& value,
                                         const std::string& trimSet) {
    if (!list) return false;
    for (const KVNameObject& entry : *list)
        if (Trimmed(UpperCase(entry.GetName()), trimSet) == value) return true;
    return false;
}
