#pragma once
// KVTextUpdateScope: suspends a text's drawing around a multi-step change.
class KVTextInterface;

// Suspends drawing when made; End (or destruction) resumes it once. Scopes nest through the
// text's own suspension counter, so drawing resumes when the outermost scope ends.
class KVTextUpdateScope {
public:
    KVTextUpdateScope(KVTextInterface& text, bool redraw);
    ~KVTextUpdateScope();
    KVTextUpdateScope(const KVTextUpdateScope&) = delete;
    KVTextUpdateScope& operator=(const KVTextUpdateScope&) = delete;

    // Resumes drawing with `redraw` unless the scope has already ended.
    void End(bool redraw);
    bool HasEnded() const { return mEnded; }

private:
    KVTextInterface* mText;
    bool mEnded = false;
    bool mRedraw;
};
