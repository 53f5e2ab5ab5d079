#pragma once
// A fixture with a paged text on an undo manager, long enough to run over several US-letter
// pages, and the state the undo tests compare: the text, the style of every unit and the layout
// (where each line starts and the page it is on).

#include <cstdint>
#include <vector>

#include "FolioText/Paged/KVMultiPageText.h"
#include "tests/FolioText/support/FTEditingFixture.h"

namespace FolioTesting {

class FTUndoFixture : public FTEditingFixture {
protected:
    struct LineStart {
        std::int64_t offset = 0;
        std::int64_t page = 0;
        friend bool operator==(const LineStart&, const LineStart&) = default;
    };
    // Everything an undo has to give back.
    struct State {
        Snapshot content;
        std::vector<LineStart> lines;
        friend bool operator==(const State&, const State&) = default;
    };

    // The three paragraphs of FTEditingFixture followed by the body paragraphs.
    void SetUp() override;

    KVMultiPageText& Paged();
    // Lays the whole text out first.
    State TakeState();
    int PageCount();

private:
    std::vector<LineStart> TakeLines();
};

// Typed keys as the pane hands them over.
void TypeKey(KVFolioText& text, const KVKey& key);
KVKey Letter(char32_t character);

}  // namespace FolioTesting
