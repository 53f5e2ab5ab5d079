/*
 * Finds a paper by name, by size or from the default printer in one fixed list, comparing sizes in
 * points. Searches by name and size run from the end of the list, the one for the printer's paper
 * from its start. A miss falls back to the default paper, which itself falls back to the first
 * entry, so a search that returns has a paper to give.
 */
#include "FolioText/Paged/KVPaperTable.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"

namespace KVPaperTable {

namespace {

constexpr double kPointsPerInch = 72.0;

// Both sides must fit: 595 by 842 points matches A4, which comes to 594.72 by 841.68. The two
// papers' widths differ by 17.28 points, more than twice the tolerance, so no size matches both.
bool IsWithinTolerance(const KVPaperType& paper, KVGenericDimension<double> points) {
    return std::abs(paper.size.width * kPointsPerInch - points.width) <= kSizeTolerance &&
           std::abs(paper.size.height * kPointsPerInch - points.height) <= kSizeTolerance;
}

template <class Matches>
std::optional<KVPaperType> LastMatch(Matches&& matches) {
    const std::vector<KVPaperType>& papers = GetPapers();
    const auto found = std::find_if(papers.rbegin(), papers.rend(), matches);
    if (found == papers.rend()) return std::nullopt;
    return *found;
}

// The last paper within the tolerance of the size in inches.
std::optional<KVPaperType> MatchSize(double widthInches, double heightInches) {
    const KVGenericDimension<double> points{widthInches * kPointsPerInch, heightInches * kPointsPerInch};
    return LastMatch([&](const KVPaperType& paper) { return IsWithinTolerance(paper, points); });
}

KVPaperType OrDefault(const std::optional<KVPaperType>& paper) {
    return paper ? *paper : GetDefaultPaper();
}

}  // namespace

const std::vector<KVPaperType>& GetPapers() {
    static const std::vector<KVPaperType> papers{
        {"US Letter", {8.5, 11.0}},
        {"A4", {8.26, 11.69}},
    };
    return papers;
}

const KVPaperType& GetFirstPaper() {
    return GetPapers().front();
}

KVPaperType GetDefaultPaper() {
    KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
    if (!factory) return GetFirstPaper();
    try {
        // Only a missing default printer is caught below; other exceptions reach the caller.
        const KVGenericDimension<double> points = factory->GetDefaultPrintSpec().GetPaperSizeInPoints();
        const std::vector<KVPaperType>& papers = GetPapers();
        const auto found = std::find_if(papers.begin(), papers.end(), [&](const KVPaperType& paper) {
            return IsWithinTolerance(paper, points);
        });
        if (found != papers.end()) return *found;
    } catch (const KVNoDefaultPrinterException&) {
    }
    return GetFirstPaper();
}

KVPaperType FindByName(const std::string& name) {
    return OrDefault(LastMatch([&](const KVPaperType& paper) { return paper.name == name; }));
}

KVPaperType FindBySize(double widthInches, double heightInches) {
    return OrDefault(MatchSize(widthInches, heightInches));
}

KVPaperType FindBySizeEitherWay(double widthInches, double heightInches) {
    // The size as given is tried first. 11 by 8.5 fails here, matches US Letter when turned, and
    // comes back as US Letter with size 11 by 8.5.
    if (auto upright = MatchSize(widthInches, heightInches)) return *upright;
    auto turned = MatchSize(heightInches, widthInches);
    if (!turned) return GetDefaultPaper();
    // This swaps the sides of a copy, so the shared list stays as it is.
    std::swap(turned->size.width, turned->size.height);
    return *turned;
}

}  // namespace KVPaperTable
