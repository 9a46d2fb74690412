// The parser option the DOM reads: option 3, the content-model switch (one byte, 0 by default).
// The engine's option store pushes it here when the host sets it.
#pragma once


namespace DOMOptions {

unsigned char contentModelSwitch();
void setContentModelSwitch(unsigned char value);

}  // namespace DOMOptions
