#pragma once
// KMDialogType: the Linux dialog type behind the process-wide KVDialogType constants.

#include "Common/UI/KVDialogTypeImp.h"

// Carries the box kind for the Qt message box; adds no behaviour of its own.
class KMDialogType : public KVDialogTypeImp {
public:
    using KVDialogTypeImp::KVDialogTypeImp;
};
