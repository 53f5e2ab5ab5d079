#pragma once
// Display forms of stored attribute values.

#include "Common/Strings/KVString.h"

// The page goal as shown to the user: the stored page (counted from 0) read as a number (text
// that is not a number reads as 0), floored, plus 1, in the standard stream notation; "" when
// the floor is below 0 or the number is not finite. "-1" gives "", "0" gives "1", "2.9" gives "3".
KVString FormatPageGoal(const KVString& text);

// The number in the standard stream notation: six significant digits, no trailing zeros, as
// printf "%g" in the "C" locale ("-1", "12.5", "1e+06").
KVString FormatStreamNumber(double value);

// Reads a number as standard stream extraction does in the "C" locale: leading white space is
// skipped and the longest numeric prefix taken. Text that is not a number gives 0; a number out
// of range gives the largest finite value of its sign (0 when it is too small).
double ParseStreamNumber(const KVString& text);
