#pragma once
// KVAltCommands: the alternates commands of a screenplay paragraph.

#include "Common/Text/KVGenericRange.h"

class KVSPParagraphRun;
class KVSPText;

// Adding an alternate, showing the next or previous one, choosing one and removing the shown one,
// for the paragraph whose run starts at an offset. Each is a command of the screenplay text
// ("AddAlt", "NextAlt", "PrevAlt", "ChooseAlt", "RemoveAlt") and one undo step (a
// KVAltUndoObject). The run lists the ids of the stored versions; the shown version stands at
// the run's current index among them. Nothing happens at a paragraph without a run. Main thread
// only.
class KVAltCommands {
public:
    // Stores the shown version as an alternate and leaves the paragraph empty. When the text holds
    // the most alternates it can, nothing changes and the refusal is shown.
    static void AddAlt(KVSPText& text, int paragraphStart);
    static void ShowNextAlt(KVSPText& text, int paragraphStart);
    // Wraps from the first version to the last.
    static void ShowPreviousAlt(KVSPText& text, int paragraphStart);
    // Discards the shown version; the stored one at its position takes its place. Nothing
    // without stored versions.
    static void RemoveCurrentAlt(KVSPText& text, int paragraphStart);
    // Shows the version at the position (0 to the number of stored versions); another position
    // does nothing.
    static void ChooseAlt(KVSPText& text, int paragraphStart, int position);

    // The paragraph's words: its range without the paragraph end that closes every paragraph but
    // the last. An alternate holds these and is pasted over another version's.
    static KVGenericRange<int> GetAltRange(const KVSPParagraphRun& run, KVSPText& text);
};
