#pragma once
// KVReportElementPrefs: the nine text formats of a report and the report font.

#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportElement.h"

// The formats of kinds 1 to 9 (title, first- and second-level headings, two plain kinds, item
// heading, body lines, page header, page footer), each in the report font, black on white,
// between a left indent of 1 inch and a right indent of 7.5 inches. Only the font name is stored:
// its record is the name alone, and reading it re-fonts the nine formats.
class KVReportElementPrefs : public KVStreamObject {
public:
    static constexpr const char* kDefaultFontName = KVAppFonts::kScreenplayFamily;
    static constexpr int kElementCount = 9;

    KVReportElementPrefs();

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::string GetFontName() const { return mFontName; }
    // A different name re-fonts every format; their sizes, styles and paragraphs stay.
    void SetFontName(const std::string& name);
    // A copy of the format of the kind; the kind-0 default element for a kind outside 1 to 9.
    KVReportElement GetElement(int kind) const;
    // The same, under the name the generators use.
    KVReportElement FindElement(int kind) const { return GetElement(kind); }

private:
    std::vector<KVReportElement> mElements;
    std::string mFontName = kDefaultFontName;
};
