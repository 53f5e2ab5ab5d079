#pragma once
// The document's drawing bracket held open for a scope, so that every way out of the scope (a
// failure included) closes it again.

#include "engine/draw/TEDraw.h"

namespace TextEngine::detail {

// Opens drawingBracketProc on the document's port (BeginDrawing without a clip) and closes it on
// the same port when it goes. A scope that opens the bracket only when its caller has none holds
// it in a std::optional.
class DrawingBracketScope {
public:
    explicit DrawingBracketScope(Document* doc) : mDoc(doc) { BeginDrawing(mDoc, nullptr, nullptr, false); }
    ~DrawingBracketScope() { EndDrawing(mDoc, nullptr); }
    DrawingBracketScope(const DrawingBracketScope&) = delete;
    DrawingBracketScope& operator=(const DrawingBracketScope&) = delete;

private:
    Document* mDoc;
};

}  // namespace TextEngine::detail
