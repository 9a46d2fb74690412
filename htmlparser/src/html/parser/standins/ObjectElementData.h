// Stand-in for the OBJECT element's decoded data until the element decodes its data URL:
// every OBJECT element answers no data.
#pragma once

#include <string>

class HTMLObjectElement;

inline std::string objectElementDecodedData(HTMLObjectElement*)
{
    return {};
}
