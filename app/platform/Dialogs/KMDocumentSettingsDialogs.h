#pragma once
// KMDocumentSettingsDialogs: the page layout, watermark, scene numbers and locked page windows,
// as the program's assembly installs them.

namespace KMDocumentSettingsDialogs {
// Format > Page Layout... and Watermark..., Production > Scene Numbers... and the chooser of
// Production > Adjust Locked Page...
void Install();
}  // namespace KMDocumentSettingsDialogs
