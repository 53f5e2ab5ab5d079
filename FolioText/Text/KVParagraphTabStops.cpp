/*
 * The answer comes from the engine's paragraph records alone, walked from the unit before the
 * offset up to the offset itself. Whatever the walk cannot establish counts as true, so false
 * means that the runs around the offset were read and had a tab count of 0.
 */
#include "FolioText/Text/KVParagraphTabStops.h"

#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"

bool KVParagraphTabStops::MayBeAround(KVFolioText& text, int offset) {
    const int length = text.GetTextLength();
    if (offset < 0 || offset > length) return true;
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(text.GetEngineRef(), offset > 0 ? offset - 1 : 0, &walker,
                              TextEngine::WalkerParagraphs::kWith);
    bool mayHave = !walker.paragraphRun || !walker.paragraphs;
    // Two units meet at most a few runs; more means runs of no length: the stops are asked then.
    constexpr int kMostRuns = 4;
    for (int runs = 0; !mayHave; ++runs) {
        if (runs == kMostRuns) {
            mayHave = true;
            break;
        }
        const std::int64_t index = walker.paragraphRun->recordIndex;
        mayHave = index < 0 || index >= walker.paragraphCount || walker.paragraphs[index].tabCount != 0;
        // A run starting exactly at the offset is still read: for offset 10 the walk opens at 9
        // and goes on to a run starting at 10, but stops before one starting at 11.
        if (mayHave || !walker.nextParagraphRun || walker.nextParagraphRunStart > offset) break;
        if (!TextEngine::NextParagraphRun(&walker) || !walker.paragraphRun) {
            mayHave = true;
            break;
        }
    }
    TextEngine::CloseRunWalker(&walker);
    return mayHave;
}
