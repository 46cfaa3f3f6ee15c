#pragma once

// In the working directory: a signed-in account and the 30 photos of the
// home timeline a previous run saved, whose pictures fail at once (as
// offline). The app's benchmarks start it there.
void prepareSignedInHome();
