/*
 * Answers questions about a parsed URL by cutting pieces out of one canonical string at stored
 * offsets, which run in order from the scheme's end to the fragment's end. The constructors hand
 * their text to parse or init, which set the string and the offsets together, so the offsets mean
 * nothing for another string. The getters cut their piece anew on each call, and prettyURL builds
 * the display form from them. The scheme tests on a bare String work without parsing it.
 */
#include "platform/ParsedURL.h"

#include <cstring>

#include "platform/ASCIICType.h"
#include "platform/StaticObject.h"
#include "platform/URLBuffer.h"
#include "platform/text/TextEncoding.h"

namespace {
ParsedURL* blank = nullptr;
}

ParsedURL::ParsedURL(const char* url) {
    parse(url, nullptr);
}

// Deliberately keeps only each unit's low 8 bits, so U+0140 reads as '@'; a unit whose low byte is
// 0 ends the text.
ParsedURL::ParsedURL(const String& url) {
    URLBytes bytes;
    appendLowBytes(bytes, url, 0, url.length());
    // parse reads up to a zero byte, and the copied bytes need not hold one.
    bytes.append('\0');
    parse(bytes.data(), &url);
}

ParsedURL::ParsedURL(const ParsedURL& base, const String& relative) {
    init(base, relative, UTF8Encoding());
}

ParsedURL::ParsedURL(const ParsedURL& base, const String& relative, const TextEncoding& encoding) {
    init(base, relative, encoding.encodingForFormSubmission());
}

// With the offsets all 0, the parts read as empty and the query and fragment as null.
void ParsedURL::invalidate() {
    valid_ = false;
    httpFamily_ = false;
    schemeEnd_ = userStart_ = userEnd_ = passwordEnd_ = hostEnd_ = portEnd_ = 0;
    pathLastSegmentStart_ = pathEnd_ = queryEnd_ = fragmentEnd_ = 0;
}

String ParsedURL::part(int32_t start, int32_t end) const {
    return string_.substring(static_cast<unsigned>(start), static_cast<unsigned>(end - start));
}

String ParsedURL::protocol() const {
    return part(0, schemeEnd_);
}

String ParsedURL::user() const {
    return decodeURLEscapeSequences(part(userStart_, userEnd_));
}

String ParsedURL::host() const {
    return decodeURLEscapeSequences(part(hostStart(), hostEnd_));
}

// No port and a port above 65535 both give 0, so ":70000" reads as 0. A scheme's usual port is not
// filled in.
unsigned short ParsedURL::port() const {
    if (hostEnd_ == portEnd_)
        return 0;
    bool ok = false;
    int number = part(hostEnd_ + 1, portEnd_).toInt(&ok);
    return ok && number >= 0 && number <= 65535 ? static_cast<unsigned short>(number) : 0;
}

String ParsedURL::path() const {
    return decodeURLEscapeSequences(part(portEnd_, pathEnd_));
}

// Stays escaped, unlike the path. A bare '?' gives an empty string, not null, because queryEnd_ is
// then pathEnd_ + 1.
String ParsedURL::query() const {
    return queryEnd_ == pathEnd_ ? String() : part(pathEnd_ + 1, queryEnd_);
}

String ParsedURL::fragmentIdentifier() const {
    return fragmentEnd_ == queryEnd_ ? String() : part(queryEnd_ + 1, fragmentEnd_);
}

bool ParsedURL::isHierarchical() const {
    return valid_ && string_[static_cast<unsigned>(schemeEnd_) + 1] == '/';
}

bool ParsedURL::protocolIs(const char* lowerCaseScheme) const {
    // The length test comes first, so "https" is not taken for "http" and the loop stays inside
    // both texts.
    if (!valid_ || std::strlen(lowerCaseScheme) != static_cast<size_t>(schemeEnd_))
        return false;
    for (int32_t i = 0; i < schemeEnd_; ++i) {
        if (toASCIILower(string_[static_cast<unsigned>(i)]) != static_cast<unsigned char>(lowerCaseScheme[i]))
            return false;
    }
    return true;
}

String ParsedURL::prettyURL() const {
    if (!valid_)
        return string_;
    String authority;
    if (hostEnd_ != passwordEnd_) {
        String userName = user();
        if (!userName.isEmpty())
            authority = userName + "@";
        authority = authority + host();
        if (unsigned short portNumber = port())
            authority = authority + ":" + String::number(portNumber);
    }
    String result = protocol() + ":";
    if (!authority.isEmpty())
        result = result + "//" + authority;
    else if (protocolIs("file"))
        result = result + "//";
    result = result + path();
    if (queryEnd_ != pathEnd_)
        result = result + "?" + query();
    if (fragmentEnd_ != queryEnd_)
        result = result + "#" + fragmentIdentifier();
    return result;
}

void ParsedURL::initializeBlankURL() {
    blankURL();
}

const ParsedURL& blankURL() {
    // staticObject sets the pointer, so later calls return the object made here.
    if (!blank) {
        ParsedURL& made = staticObject(blank);
        made = ParsedURL("about:blank");
    }
    return *blank;
}

bool protocolIs(const String& url, const char* lowerCaseScheme) {
    // Where the name ends the text must have ':', so "httpx:" does not match "http".
    for (unsigned i = 0;; ++i) {
        if (!lowerCaseScheme[i])
            return url[i] == ':';
        if (toASCIILower(url[i]) != static_cast<unsigned char>(lowerCaseScheme[i]))
            return false;
    }
}

bool protocolIsJavaScript(const String& url) {
    return protocolIs(url, "javascript");
}
