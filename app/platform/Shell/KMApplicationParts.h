#pragma once
// KMApplicationParts: the program's assembly, which fills every seam the libraries leave open.

// The libraries below the application leave seams (hooks, factories, handlers, delegates) that
// only the program can fill; Install fills each with the program's own part, in one list, so that
// what the program runs with is read in one place. The Qt application calls it first thing (its
// constructor), before any document, window or service is made; the start-up test calls the
// same function, launches the application object as the entry does and checks that every
// declared seam (KVSeams) is filled. Filling again replaces each part with an equal one. Main
// thread only, with the Qt application made.
namespace KMApplicationParts {

void Install();

}  // namespace KMApplicationParts
