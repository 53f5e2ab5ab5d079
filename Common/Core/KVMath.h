#pragma once
// The rounding rule of the system: wherever a measured length or a position becomes a whole
// number, halves go toward positive infinity (the same as floor(x + 0.5)).

namespace KVMath {

// The nearest whole number to x, halves toward positive infinity: 2.5 gives 3, -2.5 gives -2,
// -2.6 gives -3, -0.5 gives 0. Values outside the int range are clamped to it (NaN gives 0).
int Round(double x);

}  // namespace KVMath
