// Base64 with the standard alphabet and '=' as the fill. Decoding drops the fill at the end
// and refuses any character outside the alphabet; an inner '=' reads as the value 0.
#pragma once

#include "platform/Vector.h"

namespace WebCore {

// Inputs longer than this give an empty encoding.
constexpr unsigned kBase64MaxEncodeInput = 4294967295u / 77 * 76 / 4 * 3 - 2;
// Characters per line when line breaks are asked for.
constexpr unsigned kBase64LineLength = 76;

// Both empty the output first. Decoding returns false on bad input; the output then holds
// nothing usable.
bool base64Decode(const Vector<char>& input, Vector<char>& output);
bool base64Decode(const char* input, unsigned length, Vector<char>& output);
// With insertLineFeeds, lines of 76 characters separated by '\n' (none at the end).
void base64Encode(const Vector<char>& input, Vector<char>& output, bool insertLineFeeds);

}  // namespace WebCore
