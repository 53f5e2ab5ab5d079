// The scene summaries' move into the screenplay text and back.

#include "script/Text/KVSPText.h"

#include "script/Scenes/KVSceneSummaryUtils.h"

void KVSPText::SummariesToEmbeddedRefs() {
    KVSceneSummaryUtils::SummariesToEmbeddedRefs(*this);
}

void KVSPText::EmbeddedRefsToSummaries() {
    KVSceneSummaryUtils::EmbeddedRefsToSummaries(*this);
}
