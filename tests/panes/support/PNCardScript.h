#pragma once
// A screenplay whose scenes the index-card tests print: each scene a heading, one line of action
// and a summary, with names that tell the scenes apart.

#include <string>

#include "tests/script/support/SCScriptFixture.h"

namespace PanesTesting {

// The heading, action and summary of scene `index` (from 0), and the heading's place, a word of
// its own.
std::string SceneHeading(int index);
std::string ScenePlace(int index);
std::string SceneAction(int index);
std::string SceneSummary(int index);

class PNCardScriptFixture : public ScriptTesting::SCOpenScriptFixture {
protected:
    // Replaces the script's text by `count` scenes and gives the script its real scene list.
    void MakeScenes(int count);
};

}  // namespace PanesTesting
