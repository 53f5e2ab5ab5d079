#include "script/FormatAssistant/KVProofreaderIncrementalActionTaker.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/FormatAssistant/KVFormatAssistantFactory.h"
#include "script/Text/KVSPTextParts.h"

namespace {

KVProofreaderIncrementalActionTaker::ProblemFinder& InstalledFinder() {
    static KVProofreaderIncrementalActionTaker::ProblemFinder finder;
    return finder;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kProofreaderIncrementalActionTakerProblemFinderSeam(
    "script.KVProofreaderIncrementalActionTaker.ProblemFinder",
    [] { return static_cast<bool>(InstalledFinder()); });

}  // namespace

bool KVProofreaderIncrementalActionTaker::Run() {
    const ProblemFinder& finder = InstalledFinder();
    if (!finder || finder(mText, 0) < 0) return true;
    KVSPTextParts::Of(mText).GetPagedText().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    if (KVFormatAssistantFactory* factory = KVFormatAssistantFactory::TryGetInstance())
        factory->ShowFormatAssistant();
    return false;
}

KVProofreaderIncrementalActionTaker::ProblemFinder KVProofreaderIncrementalActionTaker::SetProblemFinder(
    ProblemFinder finder) {
    ProblemFinder previous = std::move(InstalledFinder());
    InstalledFinder() = std::move(finder);
    return previous;
}
