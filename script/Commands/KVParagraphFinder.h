#pragma once
// KVParagraphFinder: steps from paragraph to paragraph of one element.

#include "script/Commands/KVFinder.h"

// Works on the screenplay text of the display it is handed; does nothing for another text.
class KVParagraphFinder : public KVFinder {
public:
    // Paragraphs are not gone to by name: nothing happens.
    void GoTo(const std::string& text, KVTextDisplay* display) override;
    // Without an element name there is nothing to step to.
    void FindNext(Step step, KVTextDisplay* display) override;
    // Selects the next (previous) paragraph of the element with the name (ignoring case) from the
    // caret; the beep when there is none.
    void FindNext(Step step, KVTextDisplay* display, const std::string& elementName) override;
};
