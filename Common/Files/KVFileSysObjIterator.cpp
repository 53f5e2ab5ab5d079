/*
 * Walks a folder tree with an explicit stack instead of recursion. StartAt pushes a folder's
 * cursor; Settle moves the top cursor on and drops used-up ones until an entry is current or the
 * stack is empty. Advance chooses between entering the current folder and settling.
 */
#include "Common/Files/KVFileSysObjIterator.h"

#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Files/KVIterationState.h"

KVFileSysObjIterator::KVFileSysObjIterator(const KVDirectory& directory) : mDirectory(&directory) {}

KVFileSysObjIterator::KVFileSysObjIterator(const KVDirectory& directory, Mode mode)
    : mDirectory(&directory), mMode(mode) {
    StartAt(directory);
}

KVFileSysObjIterator::~KVFileSysObjIterator() = default;

void KVFileSysObjIterator::StartAt(const KVDirectory& folder) {
    mStates.push_back(
        KVFileSysObjIterator::State(KVFileSystemFactory::GetInstance().CreateIterationState(folder)));
    // When called from Advance, `folder` is the object mCurrent holds, which Settle may destroy,
    // so it must not be used after this.
    Settle();
}

void KVFileSysObjIterator::Settle() {
    while (!mStates.empty()) {
        KVIterationState& top = *mStates.back();
        if (top.MoveNext()) {
            mCurrent = top.GetCurrent();
            return;
        }
        // The outermost cursor is used up: the depth becomes 0, as in an end position, so IsEqual
        // matches the two.
        if (mStates.size() < 2) {
            mCurrent.reset();
            mStates.pop_back();
            return;
        }
        // The parent cursor still stands on the folder just left, so its MoveNext gives the entry
        // after it: folder "a" holding "x", then "b", goes a, x, b.
        mStates.pop_back();
    }
    mCurrent.reset();
}

bool KVFileSysObjIterator::IsOnStack(const KVDirectory& folder) const {
    const KVDirectorySpec spec = folder.GetDirectorySpec();
    for (const State& state : mStates)
        if (state->GetDirectory().GetDirectorySpec() == spec) return true;
    return false;
}

void KVFileSysObjIterator::Advance() {
    if (!mCurrent) return;  // the end stays the end
    if (mMode == Mode::kRecursive && !mCurrent->IsFile()) {
        const auto& folder = static_cast<const KVDirectory&>(*mCurrent);
        // A folder that is one of the folders being walked (reached through a link) would make
        // the walk endless; it is reported but not entered.
        if (!IsOnStack(folder)) {
            StartAt(folder);
            return;
        }
    }
    Settle();
}

bool KVFileSysObjIterator::IsEqual(const KVFileSysObjIterator& other) const {
    if (mDirectory != other.mDirectory) return false;
    if (mCurrent && other.mCurrent) return mCurrent->IsEqual(*other.mCurrent);
    return !mCurrent && !other.mCurrent && mStates.size() == other.mStates.size();
}
