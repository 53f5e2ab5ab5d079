#pragma once
// KVSuspendedDrawing: holds a text's redraws back for a scope.

#include "FolioText/Text/KVFolioText.h"

// Batches a text's updates: drawing is suspended while the scope lives and resumed without a
// redraw at its end. Scopes nest through the text's own suspension counter.
class KVSuspendedDrawing {
public:
    explicit KVSuspendedDrawing(KVFolioText& text) : mText(text) { mText.SuspendDrawing(); }
    ~KVSuspendedDrawing() { mText.ResumeDrawing(KVFolioText::Redraw::kNo); }
    KVSuspendedDrawing(const KVSuspendedDrawing&) = delete;
    KVSuspendedDrawing& operator=(const KVSuspendedDrawing&) = delete;

private:
    KVFolioText& mText;
};
