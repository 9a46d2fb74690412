/*
 * Keeps one process-wide byte in an atomic, so threads can read and set it concurrently.
 */
#include "dom/DOMOptions.h"

#include <atomic>

static std::atomic<unsigned char> contentModelSwitchValue{0};

unsigned char DOMOptions::contentModelSwitch()
{
    return contentModelSwitchValue;
}

void DOMOptions::setContentModelSwitch(unsigned char value)
{
    contentModelSwitchValue = value;
}
