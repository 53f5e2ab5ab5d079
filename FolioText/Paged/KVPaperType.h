#pragma once
// KVPaperType: a named paper size.

#include <string>

#include "Common/Graphics/KVGeometry.h"

struct KVPaperType {
    std::string name;
    // Width and height in inches.
    KVGenericDimension<double> size;

    bool operator==(const KVPaperType& other) const = default;
};
