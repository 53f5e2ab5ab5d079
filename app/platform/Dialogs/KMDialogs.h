#pragma once
// KMDialogs: the dialogs of this area, as the program's assembly installs them.

namespace KMDialogs {
// The Font dialog of the common-dialog factory, and the elements, header and footer and
// reformat dialogs of a script's Format menu.
void Install();
}  // namespace KMDialogs
