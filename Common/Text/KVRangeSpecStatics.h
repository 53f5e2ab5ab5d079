#pragma once
// The shared range and position specifications. Every part of the program passes these by
// reference instead of building its own; they are built once at start-up and never modified.

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"

extern const KVSelectionRangeSpec kSelectionRangeSpec;            // the selection
extern const KVPositionSpec kSelectionStart;                      // start of the selection
extern const KVPositionSpec kSelectionEnd;                        // end of the selection
extern const KVPositionSpec kSelectionMovingEnd;                  // the end that moves on extending
extern const KVPositionSpec kSelectionAnchor;                     // the end that stays put
extern const KVDocumentRangeSpec kDocumentRangeSpec;              // the whole text
extern const KVRangeSpecStartOrEnd kDocumentStart;                // start of the document
extern const KVRangeSpecStartOrEnd kDocumentEnd;                  // end of the document
extern const KVParagraphRangeSpec kSelectionParagraph;            // paragraph of the selection, with CR
extern const KVRangeSpecStartOrEnd kSelectionParagraphStart;      // its start
extern const KVRangeSpecStartOrEnd kSelectionParagraphEnd;        // its end (after the CR)
extern const KVParagraphRangeSpec kSelectionParagraphText;        // paragraph of the selection, no CR
extern const KVRangeSpecStartOrEnd kSelectionParagraphTextStart;  // its start
extern const KVRangeSpecStartOrEnd kSelectionParagraphTextEnd;    // its end (before the CR)
extern const KVSentenceRangeSpec kSelectionSentence;              // sentence around the selection
extern const KVVisibleRangeSpec kVisibleRangeSpec;                // the visible text
