#pragma once
// KVFinder: an object that finds places in a displayed text by text or step by step.

#include <string>

class KVTextDisplay;

// Base of the finders: each goes to a place named by a text and steps from the caret to the
// next or previous place it knows, in the display it is handed.
class KVFinder {
public:
    enum class Step { kNext, kPrevious };

    virtual ~KVFinder() = default;
    virtual void GoTo(const std::string& text, KVTextDisplay* display) = 0;
    virtual void FindNext(Step step, KVTextDisplay* display) = 0;
    // The step for a finder that steps through places of one name (an element, a revision set);
    // the others ignore the name.
    virtual void FindNext(Step step, KVTextDisplay* display, const std::string& /*name*/) {
        FindNext(step, display);
    }
};
