/*
 * Splits a scene heading into intro, location and time of day, with a separator between each two,
 * as byte offsets into an upper-cased, quote-straightened copy. Parse first tries the whole text
 * against the lists, then finds the intro, and hands over to ParseLocationPart and ParseTimePart,
 * which build on the offsets already set. An intro or location end still at zero means not found
 * yet. The queries only read the offsets, while the static functions split raw text by separators
 * alone.
 */
#include "aids/smarttype/KVSceneHeading.h"

#include <algorithm>

#include "aids/smarttype/KVElementTextUtils.h"
#include "aids/smarttype/KVSmartTypeLists.h"

namespace {

using Names = KVSmartTypeListNumber;

// Whether the text lies inside one of the list's entries, ignoring case.
bool WithinEntry(KVSmartTypeLists& lists, Names list, const std::string& text) {
    return lists.AnyEntryContains(list, text, KVSmartTypeLists::Case::kIgnored);
}

// Whether the upper-cased name begins the text, byte for byte.
bool BeginsWithUpperOf(const std::string& text, const std::string& name) {
    if (name.empty() || name.size() > text.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // A letter outside ASCII may change its byte length in upper case, so the whole name is
        // then converted and compared.
        if (byte >= 0x80) {
            const std::string upper = KVElementTextUtils::ToUpper(name);
            return text.compare(0, upper.size(), upper) == 0;
        }
        if (static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte) != text[i])
            return false;
    }
    return true;
}

bool OccursIn(const std::string& haystack, const std::string& needle) {
    // An empty needle is found in every text, so an empty rest counts as part of a separator in
    // the callers below.
    return haystack.find(needle) != std::string::npos;
}

std::size_t FirstAlphanumeric(const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (KVElementTextUtils::IsAlphanumeric(text[i])) return i;
    return std::string::npos;
}

}  // namespace

KVSceneHeading::KVSceneHeading(const std::string& text, KVSmartTypeLists& lists)
    : KVTextElement(KVElementTextUtils::ToUpper(KVElementTextUtils::StraightenQuotes(text))) {
    Parse(lists);
}

void KVSceneHeading::Parse(KVSmartTypeLists& lists) {
    const int n = GetLength();
    // The lists are asked in the order intros, locations, times, and the first one holding the
    // text takes it whole. Each branch moves only the offsets after its own part to the end; those
    // before it stay at zero.
    if (WithinEntry(lists, Names::kSceneIntros, mText)) {
        mIntroEnd = mLocationStart = mLocationEnd = mTimeStart = mTimeEnd = n;
        return;
    }
    if (WithinEntry(lists, Names::kLocations, mText)) {
        mLocationEnd = mTimeStart = mTimeEnd = n;
        return;
    }
    if (WithinEntry(lists, Names::kTimesOfDay, mText)) {
        mTimeEnd = n;
        return;
    }

    const std::string& introSeparator = lists.GetSceneIntroSeparator();
    if (!introSeparator.empty()) {
        // With ". " and " - " as separators, "INT. HOUSE - DAY" gets its intro end at 3 and its
        // location start at 5.
        const std::size_t at = mText.find(introSeparator);
        if (at != std::string::npos) {
            mIntroEnd = static_cast<int>(at);
            mLocationStart = static_cast<int>(at + introSeparator.size());
        }
    }
    if (mIntroEnd == 0) {
        // A known intro followed by the start of its separator: the writer is typing the separator.
        for (const std::string& intro : lists.GetIndexedNames(Names::kSceneIntros)) {
            if (!BeginsWithUpperOf(mText, intro)) continue;
            mIntroEnd = static_cast<int>(KVElementTextUtils::ToUpper(intro).size());
            break;
        }
        if (mIntroEnd > 0) {
            // "INT." leaves ".", which lies in ". ": the intro ends at 3 and an empty location
            // sits at 4. "INTERIOR" leaves "ERIOR", so the intro is dropped and the text is read
            // as a location from 0.
            if (OccursIn(introSeparator, mText.substr(static_cast<std::size_t>(mIntroEnd))))
                mLocationStart = mLocationEnd = n;
            else
                mIntroEnd = 0;
        }
    }
    // The order matters: ParseTimePart relies on the location start and the time range that
    // ParseLocationPart sets.
    ParseLocationPart(lists);
    ParseTimePart(lists);
}

void KVSceneHeading::ParseLocationPart(KVSmartTypeLists& lists) {
    const int n = GetLength();
    mTimeEnd = n;
    const std::string fromLocation = Span(mLocationStart, n);
    // What follows the intro lies inside a known location, so all of it is location, even if it
    // holds a time separator.
    if (WithinEntry(lists, Names::kLocations, fromLocation)) {
        mLocationEnd = mTimeStart = n;
        return;
    }
    const std::string& timeSeparator = lists.GetTimeOfDaySeparator();
    for (const std::string& location : lists.GetIndexedNames(Names::kLocations)) {
        const int end = mLocationStart + static_cast<int>(location.size());
        // An entry longer than the remaining text cannot match, and skipping it keeps the
        // following Span in range.
        if (location.empty() || end > n) continue;
        if (!KVElementTextUtils::EqualsNoCase(
                std::string_view(mText).substr(static_cast<std::size_t>(mLocationStart), location.size()),
                location))
            continue;
        // After a known HOUSE, " -" lies in " - ", so the location ends before it and the time is
        // empty. " - DAY" does not, and is left to the search for the last separator.
        if (!OccursIn(timeSeparator, Span(end, n))) continue;
        mLocationEnd = end;
        mTimeStart = n;
        return;
    }
    // Only the unfinished intro separator in Parse leaves a location end other than zero at this
    // point.
    if (mLocationEnd != 0) {
        // The heading ends in a separator being typed: no time of day yet.
        mTimeStart = n;
        return;
    }
    // The last separator counts, so "HOUSE - KITCHEN - DAY" keeps "HOUSE - KITCHEN" as its
    // location. One found before the location start belongs to the intro and is ignored.
    const std::size_t last = timeSeparator.empty() ? std::string::npos : mText.rfind(timeSeparator);
    if (last != std::string::npos && static_cast<int>(last) >= mLocationStart) {
        mLocationEnd = static_cast<int>(last);
        mTimeStart = static_cast<int>(last + timeSeparator.size());
    } else {
        mLocationEnd = mTimeStart = n;
    }
}

void KVSceneHeading::ParseTimePart(KVSmartTypeLists& lists) {
    // A time of day was found, so the location end is settled; the rest handles headings without
    // one.
    if (mTimeStart < mTimeEnd) return;
    const int n = GetLength();
    for (const std::string& location : lists.GetIndexedNames(Names::kLocations)) {
        // This comparison is exact, against upper-cased text, so an entry stored in other case
        // does not match here.
        if (location.empty() ||
            mText.compare(static_cast<std::size_t>(mLocationStart), location.size(), location) != 0)
            continue;
        mLocationEnd = mLocationStart + static_cast<int>(location.size());
        break;
    }
    // A known name followed by anything but a piece of the separator was only the beginning of a
    // longer one: HOUSE in "HOUSEBOAT" ends at 5, the rest is "BOAT", and the location runs to 9
    // again.
    if (mLocationEnd < n && !OccursIn(lists.GetTimeOfDaySeparator(), Span(mLocationEnd, n))) mLocationEnd = n;
    // Keeps the time from starting inside a location that has just been lengthened.
    mTimeStart = std::max(mTimeStart, mLocationEnd);
}

bool KVSceneHeading::CanComplete(int offset) const {
    // The start of the time qualifies only while no time is typed: offset 13 does in "INT. HOUSE -
    // " but not in "INT. HOUSE - DAY".
    return offset == mLocationEnd || (offset == mTimeStart && mTimeStart >= mTimeEnd);
}

KVSmartTypePart KVSceneHeading::GetPartAt(int offset) const {
    // A separator counts with the part after it. In "INT. HOUSE - DAY" offsets up to 3 are intro,
    // 4 to 10 location, and from 11 on time of day.
    if (offset <= mIntroEnd) return KVSmartTypePart::kSceneIntro;
    if (offset > mLocationEnd) return KVSmartTypePart::kTimeOfDay;
    return KVSmartTypePart::kLocation;
}

int KVSceneHeading::GetPartEnd(int offset, bool keepTrailingSpaces) const {
    int end = GetLength();
    if (offset <= mIntroEnd)
        end = mIntroEnd;
    else if (offset <= mLocationEnd)
        end = mLocationEnd;
    return keepTrailingSpaces ? end : BackOverSpaces(end);
}

KVSmartTypePart KVSceneHeading::GetNextListPart(int offset) const {
    // Up to and including the location's start the location itself is still to come, so it is
    // offered next.
    return offset > mLocationStart ? KVSmartTypePart::kTimeOfDay : KVSmartTypePart::kLocation;
}

std::string KVSceneHeading::GetIntro() const {
    return Span(0, mIntroEnd);
}

std::string KVSceneHeading::GetLocation() const {
    return KVElementTextUtils::TrimLeft(Span(mLocationStart, mLocationEnd));
}

std::string KVSceneHeading::GetTimeOfDay() const {
    return Span(mTimeStart, mTimeEnd);
}

std::string KVSceneHeading::GetSeparatorRest(int offset, const std::string& introSeparator,
                                             const std::string& timeSeparator) const {
    // Beyond the separator's length substr would throw, so a wider gap gives an empty rest.
    const auto rest = [](const std::string& separator, int typed) {
        return typed >= static_cast<int>(separator.size())
                   ? std::string()
                   : separator.substr(static_cast<std::size_t>(typed));
    };
    // The distance from the part's end is taken as the number of separator bytes already typed. In
    // "INT." at offset 4 that is 1, so ". " has " " left; right at the part's end the whole
    // separator is returned.
    if (mIntroEnd <= offset && offset <= mLocationStart) return rest(introSeparator, offset - mIntroEnd);
    if (mLocationEnd <= offset && offset <= mTimeStart) return rest(timeSeparator, offset - mLocationEnd);
    return {};
}

std::string KVSceneHeading::ParseIntro(const std::string& text, const std::string& introSeparator,
                                       bool trim) {
    const std::size_t at = introSeparator.empty() ? std::string::npos : text.find(introSeparator);
    std::string intro = text.substr(0, at);
    if (!trim) return intro;
    // Cuts after the last letter or digit, so "INT." becomes "INT"; an intro with neither is
    // returned as it is.
    for (std::size_t i = intro.size(); i > 0; --i)
        if (KVElementTextUtils::IsAlphanumeric(intro[i - 1])) return intro.substr(0, i);
    return intro;
}

std::string KVSceneHeading::ParseLocation(const std::string& text, const std::string& introSeparator,
                                          const std::string& timeSeparator, bool trim) {
    const std::size_t at = introSeparator.empty() ? std::string::npos : text.find(introSeparator);
    // Without an intro in front of its separator there is no location to return.
    if (at == std::string::npos || at == 0) return {};
    // Searching from the separator skips it together with any blanks after it, as long as it holds
    // no letter or digit.
    const std::size_t first = FirstAlphanumeric(text, at);
    if (first == std::string::npos) return {};
    std::string location = text.substr(first);
    if (!timeSeparator.empty()) {
        const std::size_t last = location.rfind(timeSeparator);
        if (last != std::string::npos) location.resize(last);
    }
    return trim ? KVElementTextUtils::TrimRight(location) : location;
}

std::string KVSceneHeading::ParseTimeOfDay(const std::string& text, const std::string& timeSeparator) {
    // Only the time separator is looked for, and its last occurrence counts; a heading that stops
    // right after it gives an empty time.
    const std::size_t last = timeSeparator.empty() ? std::string::npos : text.rfind(timeSeparator);
    if (last == std::string::npos) return {};
    const std::size_t first = FirstAlphanumeric(text, last);
    return first == std::string::npos ? std::string() : text.substr(first);
}
