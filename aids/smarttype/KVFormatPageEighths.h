#pragma once
// FormatPageEighths: a scene's length in eighths of a page, as the scene report prints it.

#include <string>

// The length (points) in eighths of the paper of the current page setup: "0", "n/8", "w" or
// "w r/8", eighths rounded up.
std::string FormatPageEighths(int length);
// The same against a given paper height (points).
std::string FormatPageEighths(int length, int paperHeight);
