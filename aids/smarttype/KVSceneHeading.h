#pragma once
// KVSceneHeading: a Scene Heading split into its intro, location and time of day.

#include <string>

#include "aids/smarttype/KVTextElement.h"

class KVSmartTypeLists;

// The heading upper-cased: the intro is [0, intro end), the location [location start, location
// end), the time of day [time start, time end). The text's two separators and its lists tell
// which part is being typed: a heading that lies inside an entry of a list is all of that part.
class KVSceneHeading : public KVTextElement {
public:
    KVSceneHeading(const std::string& text, KVSmartTypeLists& lists);

    bool CanComplete(int offset) const override;
    KVSmartTypePart GetPartAt(int offset) const override;
    int GetPartEnd(int offset, bool keepTrailingSpaces) const override;
    KVSmartTypePart GetNextListPart(int offset) const override;

    std::string GetIntro() const;
    // Without leading blanks.
    std::string GetLocation() const;
    std::string GetTimeOfDay() const;
    // The part of a separator not yet typed when the offset lies in one: the rest of the intro
    // separator between the intro and the location, of the time separator between the location
    // and the time; else empty.
    std::string GetSeparatorRest(int offset, const std::string& introSeparator,
                                 const std::string& timeSeparator) const;

    int GetIntroEnd() const { return mIntroEnd; }
    int GetLocationStart() const { return mLocationStart; }
    int GetLocationEnd() const { return mLocationEnd; }
    int GetTimeStart() const { return mTimeStart; }
    int GetTimeEnd() const { return mTimeEnd; }

    // The text before the intro separator; cut after its last letter or digit when trimmed.
    static std::string ParseIntro(const std::string& text, const std::string& introSeparator, bool trim);
    // From the first letter or digit after the intro separator, up to the last time separator.
    static std::string ParseLocation(const std::string& text, const std::string& introSeparator,
                                     const std::string& timeSeparator, bool trim);
    // From the first letter or digit after the last time separator.
    static std::string ParseTimeOfDay(const std::string& text, const std::string& timeSeparator);

private:
    void Parse(KVSmartTypeLists& lists);
    void ParseLocationPart(KVSmartTypeLists& lists);
    void ParseTimePart(KVSmartTypeLists& lists);

    int mIntroEnd = 0;
    int mLocationStart = 0;
    int mLocationEnd = 0;
    int mTimeStart = 0;
    int mTimeEnd = 0;
};
