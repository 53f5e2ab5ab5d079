#pragma once
// KVCollabParticipantColors: the colours admitted guests are given in turn.

#include <vector>

#include "Common/Graphics/KVColor.h"

// Blue, Green, Purple, Orange, Pink, Violet, Aqua, Lime, Yellow, Gray and Black.
struct KVCollabParticipantColors {
    static const std::vector<KVColor>& Get() {
        static const std::vector<KVColor> colors = {
            KVColor::Blue, KVColor::Green, KVColor::Purple, KVColor::Orange, KVColor::Pink, KVColor::Violet,
            KVColor::Aqua, KVColor::Lime,  KVColor::Yellow, KVColor::Gray,   KVColor::Black};
        return colors;
    }
};
