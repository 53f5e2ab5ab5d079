/*
 * Runs the installed problem finder from the top of the script and turns its answer into a yes or
 * no for printing. The finder sits in a seam slot shared by all instances, so it is installed
 * once, not per text.
 */
#include "script/FormatAssistant/KVProofreaderIncrementalActionTaker.h"

#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/FormatAssistant/KVFormatAssistantFactory.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kProofreaderIncrementalActionTakerProblemFinderSeam[] =
    "script.KVProofreaderIncrementalActionTaker.ProblemFinder";
using FinderSlot = KVSeamSlot<KVProofreaderIncrementalActionTaker::ProblemFinder,
                              kProofreaderIncrementalActionTakerProblemFinderSeam>;

}  // namespace

bool KVProofreaderIncrementalActionTaker::Run() {
    const ProblemFinder& finder = FinderSlot::Get();
    // Offset 0 is a real problem, so only negative answers let printing go on.
    if (!finder || finder(mText, 0) < 0) return true;
    KVSPTextParts::Of(mText).GetPagedText().SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    if (KVFormatAssistantFactory* factory = KVFormatAssistantFactory::TryGetInstance())
        factory->ShowFormatAssistant();
    // Printing is refused even when no factory exists to show the window.
    return false;
}

KVProofreaderIncrementalActionTaker::ProblemFinder KVProofreaderIncrementalActionTaker::SetProblemFinder(
    ProblemFinder finder) {
    // Moved out before the slot is overwritten, so the caller can reinstall it later.
    ProblemFinder previous = std::move(FinderSlot::Get());
    FinderSlot::Get() = std::move(finder);
    return previous;
}
