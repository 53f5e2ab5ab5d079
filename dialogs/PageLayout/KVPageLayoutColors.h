#pragma once
// KVPageLayoutColors: the colours tab of the page layout window.

#include "Common/Graphics/KVColor.h"

class KVMultiPageText;

// The page (background), text (foreground) and invisibles colours of a paged text: loaded,
// edited, saved back, the header and footer texts taking the text's colours too.
struct KVPageLayoutColors {
    KVColor background;
    KVColor text;
    KVColor invisibles;

    static KVPageLayoutColors Load(KVMultiPageText& pages);
    // Stores the colours that differ from those the text answers now (a colour left alone stays
    // as the file had it, whatever theme answers for it), then gives the header and footer the
    // text's colours. Nothing changes when all three are as the text answers them.
    void Save(KVMultiPageText& pages) const;
};
