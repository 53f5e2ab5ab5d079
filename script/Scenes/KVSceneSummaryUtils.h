#pragma once
// KVSceneSummaryUtils: the scene summaries' move into the screenplay text and back.

class KVSPText;

// In memory a scene's summary lives in the run of its heading paragraph; in the text's
// data-stream form it travels as a summary reference (KVSceneSummaryEmbedRef) at the end of that
// paragraph. Both moves run as one batched update without redraw, with revision mode off and the
// selection kept, and leave no undo step: what one move puts in, the other takes out again.
namespace KVSceneSummaryUtils {

// Before writing: the first paragraph of every scene, when it has a run and more than two
// characters before its break, gets a reference holding the run's summary text at its end. The
// runs keep their summaries.
void SummariesToEmbeddedRefs(KVSPText& text);

// After reading and after writing: each summary reference gives its text to the run of its
// paragraph (made when there is none) and leaves the text. A run whose summary already reads
// the same keeps its character formats. A damaged reference throws KVException "Corrupted
// file" before anything changes.
void EmbeddedRefsToSummaries(KVSPText& text);

}  // namespace KVSceneSummaryUtils
