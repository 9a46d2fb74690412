/*
 * Keeps one process-wide byte, zero until set, which every later read returns unchanged.
 */
#include "dom/standins/EngineOptions.h"

static unsigned char contentModelSwitchValue;

unsigned char EngineOptions::contentModelSwitch()
{
    return contentModelSwitchValue;
}

void EngineOptions::setContentModelSwitch(unsigned char value)
{
    contentModelSwitchValue = value;
}
