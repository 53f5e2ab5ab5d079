#include "FolioText/Text/KVStyleRunDiver.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"

namespace {

std::map<int, KVStyleRunDiver::TextOpener>& Openers() {
    static std::map<int, KVStyleRunDiver::TextOpener> openers;
    return openers;
}

KVStyleRunDiver::TextTest& ScreenplayTextTest() {
    static KVStyleRunDiver::TextTest test;
    return test;
}

bool IsScreenplayText(const KVFolioText& text) {
    return ScreenplayTextTest() && ScreenplayTextTest()(text);
}

// The texts the run's embedded object keeps; none for plain runs and kinds without texts.
std::vector<std::shared_ptr<KVFolioText>> EmbeddedTexts(const KVStyleRun& run) {
    const TextEngine::MemoryRef record = run.GetEmbeddedObject();
    if (record == nullptr) return {};
    const auto opener = Openers().find(KVEmbeddedRef(record).GetType());
    if (opener == Openers().end()) return {};
    return opener->second(record);
}

// The runs of the range, copied so that the walk can let the text go before it visits them (a
// visitor may open other texts), with the offset of each: its start, or the range start for the
// run that holds it.
std::vector<std::pair<KVStyleRun, int>> RunsOf(KVFolioText& text, const KVRangeSpec& range) {
    std::vector<std::pair<KVStyleRun, int>> found;
    KVStyleRunIterator runs(text, range);
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next())
        found.emplace_back(*run, std::max(static_cast<int>(run->GetStart()), runs.GetRange().start));
    return found;
}

// Walks the range in text order; runs are reported at `outerOffset` when it is set (inside an
// embedded text), else at their own start.
bool WalkVisiting(KVFolioText& text, const KVRangeSpec& range, const KVStyleRunDiver::Visitor& visit,
                  const int* outerOffset) {
    for (const auto& [run, start] : RunsOf(text, range)) {
        const int offset = outerOffset ? *outerOffset : start;
        if (!visit(run, text, offset)) return false;
        for (const std::shared_ptr<KVFolioText>& inner : EmbeddedTexts(run))
            if (inner && !WalkVisiting(*inner, KVRangeSpec(inner->GetDocumentRange()), visit, &offset))
                return false;
    }
    return true;
}

// The range's runs clipped to it, empty ones left out.
std::vector<KVStyleRun> ClippedRunsOf(KVFolioText& text, const KVGenericRange<int>& range) {
    std::vector<KVStyleRun> found;
    for (auto& [run, start] : RunsOf(text, KVRangeSpec(range))) {
        const std::int64_t end = std::min<std::int64_t>(run.GetEnd(), range.end);
        if (end <= start) continue;
        found.emplace_back(start, end, end, run.GetStyle(), run.GetParagraph());
    }
    return found;
}

bool IsUsable(const KVGenericRange<int>& range) {
    return range.start != std::numeric_limits<int>::max() && range.start < range.end;
}

}  // namespace

KVDiverStatus KVStyleRunDiver::Dive(KVFolioText* text, const KVRangeSpec& range,
                                    const Callback& callback) const {
    if (!text) return kNothingToWalk;
    const KVGenericRange<int> resolved = text->ResolveRange(range);
    if (!IsUsable(resolved)) return kNothingToWalk;
    int counter = resolved.start;
    return Walk(text, KVRangeSpec(resolved), callback, counter);
}

KVDiverStatus KVStyleRunDiver::Walk(KVFolioText* text, const KVRangeSpec& range, const Callback& callback,
                                    int& counter) const {
    if (!text) return kNothingToWalk;
    const KVGenericRange<int> resolved = text->ResolveRange(range);
    if (!IsUsable(resolved)) return kNothingToWalk;
    const bool screenplay = IsScreenplayText(*text);
    KVDiverStatus status = kGoOn;
    for (KVStyleRun& run : ClippedRunsOf(*text, resolved)) {
        if (screenplay && run.GetEmbeddedObject() != nullptr) {
            const std::vector<std::shared_ptr<KVFolioText>> columns = EmbeddedTexts(run);
            for (std::size_t column = 0; column < columns.size(); ++column) {
                if (column > 0) ++counter;
                if (!columns[column]) continue;
                status = Walk(columns[column].get(), KVRangeSpec(columns[column]->GetDocumentRange()),
                              callback, counter);
                if (status != kGoOn && status != kNothingToWalk) return status;
            }
            continue;
        }
        status = callback(&run, text, counter);
        if (status != kGoOn) return status;
        counter += static_cast<int>(run.GetLength());
    }
    return kGoOn;
}

bool KVStyleRunDiver::Dive(KVFolioText& text, const KVRangeSpec& range, const Visitor& visit) {
    return WalkVisiting(text, range, visit, nullptr);
}

void KVStyleRunDiver::SetScreenplayTextTest(TextTest test) {
    ScreenplayTextTest() = std::move(test);
}

void KVStyleRunDiver::SetTextOpener(int embeddedType, TextOpener opener) {
    if (opener)
        Openers()[embeddedType] = std::move(opener);
    else
        Openers().erase(embeddedType);
}
