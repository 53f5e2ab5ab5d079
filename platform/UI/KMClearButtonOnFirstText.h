#pragma once
// KMClearButtonOnFirstText: a field's clear button, made once the field first holds text. The
// button shows only over text, and making it looks the style's icon up through the icon themes
// (several milliseconds): a field that is never typed in, such as the navigator's filter at
// launch, does not pay for it.

class QLineEdit;

namespace KMClearButtonOnFirstText {

// The field gets its clear button now when it holds text, else with its first text.
void Install(QLineEdit& field);

}  // namespace KMClearButtonOnFirstText
