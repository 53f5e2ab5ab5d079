#pragma once
// The shared attribute keys of board and list items.

#include <memory>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKey.h"
#include "Common/Strings/KVString.h"

class KVFolioText;

// Process-wide keys, made at start-up and destroyed at exit; other static initialisers must not
// use them (their order across files is not fixed).
extern const KVAttributeKey<KVString> kTitleAttributeKey;                        // "Title": the item's title
extern const KVAttributeKey<std::shared_ptr<KVFolioText>> kContentAttributeKey;  // "Content": the body text
extern const KVAttributeKey<KVString> kPageGoalLabelAttributeKey;  // "PageGoalLabel": label of the page goal
extern const KVAttributeKey<double> kPageGoalAttributeKey;  // "PageGoal": page counted from 0, -1.0 when none
extern const KVAttributeKey<KVColor> kColorAttributeKey;    // "Color": the item's colour
