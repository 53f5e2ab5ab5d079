#pragma once
// KVStatisticsReport: the counts of a screenplay: totals, elements, characters, scenes, profanity.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "reports/Framework/KVReportImp.h"
#include "reports/Statistics/KVStatisticsGetter.h"

class KVStatisticsReportPrefs;

// Counts the script first (the getter's steps, both columns of a dual dialogue as ordinary
// paragraphs), then writes the title, the body (the sections the preferences ask for) and the
// page header and footer, one step each. Without a report text it only counts.
class KVStatisticsReport : public KVReportImp {
public:
    // The preferences must be a KVStatisticsReportPrefs; the report text may be null.
    KVStatisticsReport(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                       KVReportPrefs& prefs);
    ~KVStatisticsReport() override;

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    std::string GetTitleSuffix() const override;

    const KVStatistics& GetStatistics() const;
    // The format with each "%s" and "%d" replaced by the next argument in order and "%%" by "%";
    // any other "%" stands as it is (the formats are translated text).
    static std::string Substitute(const std::string& format, std::initializer_list<std::string> arguments);
    // The number with the thousands separator of the C library's current locale.
    static std::string FormatWithSeparators(int value);

private:
    void WriteBody();
    void WriteCharacters(const KVStatistics& statistics);
    void WriteScenes(const KVStatistics& statistics);
    void WriteProfanity(const KVStatistics& statistics);
    // The format of the element kind with its left indent raised by the steps, italic when asked.
    KVReportStyle Indented(int kind, int steps, bool italic = false) const;
    std::string PageLabel(int page) const;
    void Apply(const KVReportStyle& style) { ApplyElement(*GetReport(), style); }

    KVStatisticsReportPrefs* mStatisticsPrefs;
    std::unique_ptr<KVStatisticsGetter> mGetter;
    std::int32_t mGathered = 0;
    int mWritingStep = 0;
    KVReportStyle mH, mA, mB, mK, mD, mE, mF, mG;
};
