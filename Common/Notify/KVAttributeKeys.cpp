/*
 * Defines the shared keys; each string fixes both the name keys compare by and the hash used for
 * lookup.
 */
#include "Common/Notify/KVAttributeKeys.h"

const KVAttributeKey<KVString> kTitleAttributeKey("Title");
const KVAttributeKey<std::shared_ptr<KVFolioText>> kContentAttributeKey("Content");
const KVAttributeKey<KVString> kPageGoalLabelAttributeKey("PageGoalLabel");
const KVAttributeKey<double> kPageGoalAttributeKey("PageGoal");
const KVAttributeKey<KVColor> kColorAttributeKey("Color");
