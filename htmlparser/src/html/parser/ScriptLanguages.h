// The script language names that count as JavaScript, compared without regard to ASCII case.
#pragma once

#include "platform/String.h"

bool isSupportedJavaScriptLanguage(const String& name);
// Builds the set before any parsing; later calls do nothing.
void initializeSupportedJavaScriptLanguages();
