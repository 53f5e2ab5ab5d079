#pragma once
// KVElementOptions: the switches of applying an element to paragraphs.

// Whether element application leaves the paragraph text alone, and restyles it; whether it
// empties the stored scene numbers of the paragraphs it types. KVScript names them as its own
// (KVScript::ElementFixups, ...); they stand alone so that callers need not include the script.
enum class KVElementFixups { kApply, kNone };
enum class KVElementRestyle { kNo, kYes };
enum class KVElementSceneNumbers { kClear, kKeep };
