#pragma once
// KVPaperTable: the papers a paged text can be laid out on.

#include <vector>

#include "FolioText/Paged/KVPaperType.h"

// The one process-wide list of papers, in order: "US Letter" (8.5 × 11 inches), "A4"
// (8.26 × 11.69 inches). Sizes are matched within kSizeTolerance points in both directions:
// sizes come back from printers and settings rounded, so exact comparison would miss them.
namespace KVPaperTable {

constexpr double kSizeTolerance = 7.0;

const std::vector<KVPaperType>& GetPapers();
// The first paper of the table.
const KVPaperType& GetFirstPaper();
// The paper of the default printer's page setup; the first paper when there is no default
// printer or its paper is not in the table.
KVPaperType GetDefaultPaper();
// The last paper with the name, else the default paper.
KVPaperType FindByName(const std::string& name);
// The last paper within the tolerance of the size in inches, else the default paper.
KVPaperType FindBySize(double widthInches, double heightInches);
// As FindBySize, and when no paper has the size, the last paper whose size turned sideways is
// within the tolerance, with its size turned (a paper laid landscape keeps its name).
KVPaperType FindBySizeEitherWay(double widthInches, double heightInches);

}  // namespace KVPaperTable
