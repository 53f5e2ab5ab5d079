#pragma once
// KVScriptScenes: what the script asks of the keeper of its scene list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVStyleSheetID.h"

class KVScene;
class KVScript;

// The scene list of one script: regathered from the text when the script finds it stale, and the
// cast lists of its scenes rebuilt on request. Ranges are text offsets; a reversed range covers
// the scenes between its ends. The empty keeper knows no scenes.
class KVScriptScenes {
public:
    KVScriptScenes() = default;
    KVScriptScenes(const KVScriptScenes&) = delete;
    KVScriptScenes& operator=(const KVScriptScenes&) = delete;
    virtual ~KVScriptScenes() = default;

    // Regathers one entry per Scene Heading paragraph of the script's text.
    virtual void Rebuild(KVScript& script) = 0;
    virtual void RebuildAllCastLists() = 0;
    virtual void RebuildCastListsInRange(KVGenericRange<int> range) = 0;
    // The scenes of the caret range at the offset.
    virtual void RebuildCastListsAtCaret(int offset) = 0;
    // The cast lists not up to date, all in one go (before a walk that reads every scene's cast).
    virtual void RebuildStaleCastLists() = 0;
    // Called after each deletion, before the text shifts its own data (delta is negative).
    virtual void OnTextDeleted(int position, int delta, int extra) = 0;
    // Called at each insertion (delta > 0) and deletion (delta < 0) at position, before the text
    // shifts its own data; the empty keeper ignores it.
    virtual void OnTextEdited(int position, int delta);
    // Called around giving the paragraphs that hold the range a style sheet's paragraph style:
    // every change made in between (the style, parentheses put in or taken out, the paragraphs'
    // scene data) belongs to it. The calls nest; the empty keeper ignores them.
    virtual void OnRestyleBegin(KVGenericRange<int> range, const KVStyleSheetID& style);
    virtual void OnRestyleEnd();
    // Called where the text takes more than edits and paragraph styles (a pasted scrap brings
    // its paragraphs' data along): the next rebuild gathers the whole text.
    virtual void OnWholeChange();
    // Whether the entries still name the text as it now is: an edit whose notices are still
    // queued (a paste restyling the paragraphs it brought) leaves them behind. The empty keeper,
    // which knows no text, always is.
    virtual bool IsCurrent() const;
    // Brackets a restyle for as long as it lives; no keeper, no calls.
    class RestyleScope {
    public:
        RestyleScope(KVScriptScenes* scenes, KVGenericRange<int> range, const KVStyleSheetID& style);
        RestyleScope(const RestyleScope&) = delete;
        RestyleScope& operator=(const RestyleScope&) = delete;
        ~RestyleScope();

    private:
        KVScriptScenes* mScenes;
    };
    // The summary written after the text: the length of the text before the first scene then
    // each scene's length, as page-eighths texts; and each scene's page label.
    virtual std::vector<std::string> GetSummaryLengths() = 0;
    virtual std::vector<std::string> GetSummaryPageLabels() = 0;
    struct Summary {
        std::vector<std::string> lengths;
        std::vector<std::string> pageLabels;
    };
    // Both parts at once, which a keeper may read together in one walk over the text.
    virtual Summary GetSummary();
    // The same summary, held by the keeper until it is next asked: a reader copies out only what
    // changed since it last read (GetSummaryEntriesChangedSince).
    virtual const Summary& ReadSummary();
    // Numbers the summaries read that differed from the one before (0 from a keeper that numbers
    // none), and adds to `entries` the entries (0 the text before the first scene, then each scene
    // from 1) whose length or page label changed in the summaries read after the numbered one.
    // False when that is not known: every entry may have changed, or the record does not reach back.
    virtual std::uint64_t GetSummarySerial() const { return 0; }
    virtual bool GetSummaryEntriesChangedSince(std::uint64_t serial, std::vector<int>& entries) const;
    // Numbers the rebuilds that changed the entries, so that a reader keeping what it made of
    // them can tell later which ones to read again; 0 from a keeper that numbers none.
    virtual std::uint64_t GetChangeSerial() const { return 0; }
    // Adds to `scenes` the entries (by index; -1 the text before the first heading) whose text
    // the rebuilds after the numbered one changed: every other entry holds the text it held, at
    // an offset moved by the changes before it. False when that is not known: the whole text was
    // gathered again (entries may have come or gone), or the keeper's record does not reach back.
    virtual bool GetScenesChangedSince(std::uint64_t serial, std::vector<int>& scenes) const;
    // The entries as last gathered, in text order; none unless the keeper gathers them.
    virtual const std::vector<KVScene>& GetScenes() const;
    // The start of the Scene Heading paragraph the offset's scene starts with, read from the
    // entries while nothing changed since they were gathered, or while the changes since lie in
    // one scene and left it a scene of its own (-1 before the first heading); nothing when they
    // may be stale or the keeper gathers none.
    virtual std::optional<int> FindHeadingAt(int offset) const;

    static std::unique_ptr<KVScriptScenes> CreateEmpty();
    // The scene list every new script keeps (the script is not owned and outlives it).
    static std::unique_ptr<KVScriptScenes> CreateFor(KVScript& script);

private:
    Summary mRead;
};
