#pragma once
// KVScene: one entry of a script's scene list.

#include <climits>
#include <string>

#include "Common/Text/KVGenericRange.h"
#include "script/Paragraphs/KVCastMemberList.h"

class KVSPParagraphRun;
class KVSPText;

// A scene of a screenplay text named by the offset of its Scene Heading paragraph. Its extent is
// resolved from that offset whenever it is asked for; the scene's own data (its cast list) lives in
// the paragraph run of its heading. The text is not owned; a scene without text is the empty scene,
// which resolves to nothing. Copied by value.
class KVScene {
public:
    // The empty scene: offset 0, no text.
    KVScene() = default;
    KVScene(int headingOffset, KVSPText* text) : mOffset(headingOffset), mText(text) {}

    int GetOffset() const { return mOffset; }
    KVSPText* GetText() const { return mText; }
    // The untrimmed scene range; the unresolved range {INT_MAX, 0} without text.
    KVGenericRange<int> GetRange() const;
    // The page length of the trimmed scene as eighths text ("1 3/8"); "0" without text.
    std::string GetLengthText() const;
    // The label of the page the heading lies on; empty without text.
    std::string GetPageLabel() const;

    // The cast list kept in the heading's paragraph run; empty when the heading has no screenplay run.
    KVCastMemberList GetCastList() const;
    // Stores the list in the heading's run, giving the heading a run when it has none.
    void SetCastList(const KVCastMemberList& castList) const;
    // The heading's screenplay run, made when missing; null without text or screenplay runs.
    KVSPParagraphRun* GetParagraphRunForEdit() const;
    // The heading's screenplay run; null when it has none.
    KVSPParagraphRun* GetParagraphRun() const;
    // Gives the heading the run's data; the heading's run keeps its own range.
    void SetParagraphRun(const KVSPParagraphRun& run) const;

    bool operator==(const KVScene& other) const = default;

private:
    int mOffset = 0;
    KVSPText* mText = nullptr;
};
