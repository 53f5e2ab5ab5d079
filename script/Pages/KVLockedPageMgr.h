#pragma once
// KVLockedPageMgr: the locked pages of a screenplay text.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "script/Pages/KVPageRun.h"

class KVKey;
class KVPositionSpec;
class KVString;
class KVSPText;

// Keeps the starts of the locked pages as page runs in text order; pages are locked exactly when
// there are runs. One per screenplay text, inside the text's side data. Record: a copy of the
// runs, followed by one end run {offset -555, index -1, level -1, no label} when there are any,
// as one nested vector record ("VectorSize", "Object_1"...); reading drops that end run again.
// The locking, labelling and edit-following operations complete the class later.
class KVLockedPageMgr : public KVStreamObject {
public:
    using Runs = std::vector<KVPageRun>;
    // The offset of the end run written after the runs.
    static constexpr std::int32_t kEndRunOffset = -555;

    KVLockedPageMgr() = default;
    KVLockedPageMgr(const KVLockedPageMgr&) = delete;
    KVLockedPageMgr& operator=(const KVLockedPageMgr&) = delete;
    ~KVLockedPageMgr() override = default;

    // A damaged record throws KVException "Corrupted file" and leaves the runs as they were.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The text whose pages are locked (not owned; may be null).
    void SetText(KVSPText* text) { mText = text; }
    KVSPText* GetText() const { return mText; }

    bool HasLockedPages() const { return !mRuns.empty(); }
    int GetRunCount() const { return static_cast<int>(mRuns.size()); }
    const Runs& GetPageRuns() const { return mRuns; }
    void SetPageRuns(const Runs& runs) { mRuns = runs; }

    static KVPageRun MakeEndRun();

    // The answer of CheckDeleteKey for a key that must not be performed.
    static constexpr int kRefuseKey = -255;
    // Delete at the start of a locked page other than the first, or Forward Delete just before
    // it, would join that page to the one before: kRefuseKey for such a key with the text's
    // selection a caret, else 0 (also without a text or locked pages).
    int CheckDeleteKey(const KVKey& key) const;

    // ---- Labels ----
    // The stored label of the locked page holding the position: the last run (not removed) at or
    // before it, the first run when none is, when that run starts on the position's page; empty
    // otherwise, without runs and without a text. mode is the page query's layout (1: laid out
    // first). Pages that follow a locked page are not labelled here.
    std::string GetPageLabel(const KVPositionSpec& position, int mode) const;
    // The start of the locked page whose stored label equals the label ignoring case; -1 when
    // no run carries it.
    std::int32_t FindPageByLabel(const KVString& label) const;

private:
    // The last run (not removed) at or before the offset; the first run when none is.
    const KVPageRun& RunOfOffset(int offset) const;

    Runs mRuns;
    KVSPText* mText = nullptr;
};
