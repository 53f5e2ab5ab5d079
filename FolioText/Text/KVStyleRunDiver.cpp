#include "FolioText/Text/KVStyleRunDiver.h"

#include <algorithm>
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
bool Walk(KVFolioText& text, const KVRangeSpec& range, const KVStyleRunDiver::Visitor& visit,
          const int* outerOffset) {
    for (const auto& [run, start] : RunsOf(text, range)) {
        const int offset = outerOffset ? *outerOffset : start;
        if (!visit(run, text, offset)) return false;
        for (const std::shared_ptr<KVFolioText>& inner : EmbeddedTexts(run))
            if (inner && !Walk(*inner, KVRangeSpec(inner->GetDocumentRange()), visit, &offset)) return false;
    }
    return true;
}

}  // namespace

bool KVStyleRunDiver::Dive(KVFolioText& text, const KVRangeSpec& range, const Visitor& visit) {
    return Walk(text, range, visit, nullptr);
}

void KVStyleRunDiver::SetTextOpener(int embeddedType, TextOpener opener) {
    if (opener)
        Openers()[embeddedType] = std::move(opener);
    else
        Openers().erase(embeddedType);
}
