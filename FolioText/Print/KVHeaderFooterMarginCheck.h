#pragma once
// KVHeaderFooterMarginCheck: the check of a paged text's header and footer margins before it prints.

class KVMultiPageText;
class KVPrintContext;

namespace KVHeaderFooterMarginCheck {

inline constexpr const char* kMessage =
    "The Header or Footer margins are set outside the printable area of the page. This will clip your "
    "header/footer text and may affect pagination. Choose the Fix button to increase the appropriate "
    "margins.";

// When the text's header margin (points from the paper's top) or footer margin (from its
// bottom) lies in the part of the paper the context cannot print, asks the user ("Fix",
// "Ignore"); Fix raises the margin that is too small to the printable area's edge. Answers
// whether the margins were changed. A text in speed view (no margins shown) is not checked.
bool Run(KVMultiPageText& text, const KVPrintContext& context);

}  // namespace KVHeaderFooterMarginCheck
