#include "Common/Text/KVRangeSpecStatics.h"

// Defined in one file, in this order, so each one can be built from the ones before it.
// The three kinds without nested specifications are constant-initialised: they are usable even
// from other files' start-up code.
constinit const KVSelectionRangeSpec kSelectionRangeSpec;
const KVPositionSpec kSelectionStart(KVRangeSpecStartOrEnd(KVRangeSpecStartOrEnd::kStart,
                                                           kSelectionRangeSpec));
const KVPositionSpec kSelectionEnd(KVRangeSpecStartOrEnd(KVRangeSpecStartOrEnd::kEnd, kSelectionRangeSpec));
const KVPositionSpec kSelectionMovingEnd(KVRangeSpecStartOrEnd(
    KVRangeSpecStartOrEnd::kStart, KVAnchoredRangeSpec(KVAnchoredRangeSpec::kMovingEnd)));
const KVPositionSpec kSelectionAnchor(KVRangeSpecStartOrEnd(
    KVRangeSpecStartOrEnd::kStart, KVAnchoredRangeSpec(KVAnchoredRangeSpec::kAnchoredEnd)));
constinit const KVDocumentRangeSpec kDocumentRangeSpec;
const KVRangeSpecStartOrEnd kDocumentStart(KVRangeSpecStartOrEnd::kStart, kDocumentRangeSpec);
const KVRangeSpecStartOrEnd kDocumentEnd(KVRangeSpecStartOrEnd::kEnd, kDocumentRangeSpec);
const KVParagraphRangeSpec kSelectionParagraph(KVParagraphRangeSpec::kWholeParagraph, kSelectionRangeSpec);
const KVRangeSpecStartOrEnd kSelectionParagraphStart(KVRangeSpecStartOrEnd::kStart, kSelectionParagraph);
const KVRangeSpecStartOrEnd kSelectionParagraphEnd(KVRangeSpecStartOrEnd::kEnd, kSelectionParagraph);
const KVParagraphRangeSpec kSelectionParagraphText(KVParagraphRangeSpec::kParagraphText, kSelectionRangeSpec);
const KVRangeSpecStartOrEnd kSelectionParagraphTextStart(KVRangeSpecStartOrEnd::kStart,
                                                         kSelectionParagraphText);
const KVRangeSpecStartOrEnd kSelectionParagraphTextEnd(KVRangeSpecStartOrEnd::kEnd, kSelectionParagraphText);
const KVSentenceRangeSpec kSelectionSentence(kSelectionRangeSpec);
constinit const KVVisibleRangeSpec kVisibleRangeSpec;
