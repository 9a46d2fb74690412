// Stand-in for the engine's parser-option store until the exported interface exists: the one
// option the DOM reads, parser option 3, the content-model switch (one byte, 0 by default).
#pragma once

namespace EngineOptions {

unsigned char contentModelSwitch();
void setContentModelSwitch(unsigned char value);

}  // namespace EngineOptions
