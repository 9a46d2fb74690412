// Set-up and teardown of the static tables of the document side, one call per table.
#pragma once

namespace kova {

// InitializeParser's steps before the registry, pools and thread exist; each runs once per cycle.
// False when the process-wide record the tables live in cannot be made.
bool setUpStaticTables();
// FinalizeParser's teardown once workers, documents and the thread are gone.
void tearDownStaticTables();

}  // namespace kova
