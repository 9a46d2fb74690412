// ParsedURL: a URL held as one canonical String plus the offsets of its components. A text that is
// not an absolute URL is kept as the string of an invalid ParsedURL.
#pragma once

#include <cstdint>

#include "platform/String.h"

class TextEncoding;

class ParsedURL {
public:
    ParsedURL() = default;
    // Parses an absolute URL.
    explicit ParsedURL(const char* url);
    // Parses each code unit's low 8 bits (so U+0140 reads as '@').
    explicit ParsedURL(const String& url);
    // Resolves a reference against a base; non-ASCII parts go through the "UTF-8" encoding.
    ParsedURL(const ParsedURL& base, const String& relative);
    // The same with the encoding's form-submission equivalent for the query and fragment.
    ParsedURL(const ParsedURL& base, const String& relative, const TextEncoding& encoding);

    bool isValid() const { return valid_; }
    bool isHTTPFamily() const { return httpFamily_; }
    const String& string() const { return string_; }
    bool isEmpty() const { return string_.isEmpty(); }
    // Back to the default state; the string stays.
    void invalidate();

    String protocol() const;
    String user() const;
    String host() const;
    unsigned short port() const;
    String path() const;
    String query() const;               // null without a '?'
    String fragmentIdentifier() const;  // null without a '#'
    bool hasPath() const { return portEnd_ != pathEnd_; }
    bool isHierarchical() const;
    // The scheme, with A-Z folded, equals a lower-case name.
    bool protocolIs(const char* lowerCaseScheme) const;
    // The display form: no password, escapes of the user, host and path decoded.
    String prettyURL() const;

    // "about:blank", made once per library cycle.
    static void initializeBlankURL();

    struct Offsets {
        int32_t schemeEnd, userStart, userEnd, passwordEnd, hostEnd, portEnd, pathLastSegmentStart, pathEnd,
            queryEnd, fragmentEnd;
    };
    Offsets offsets() const {
        return {schemeEnd_, userStart_, userEnd_, passwordEnd_, hostEnd_, portEnd_, pathLastSegmentStart_, pathEnd_,
                queryEnd_, fragmentEnd_};
    }

private:
    void init(const ParsedURL& base, const String& relative, const TextEncoding& encoding);
    void parse(const char* url, const String* source);
    void setInvalid(const char* url, const String* source);
    void resolveAgainst(const ParsedURL& base, const char* reference);
    String part(int32_t start, int32_t end) const;
    int32_t hostStart() const { return passwordEnd_ == userStart_ ? passwordEnd_ : passwordEnd_ + 1; }

    String string_;
    bool valid_ = false;
    bool httpFamily_ = false;
    int32_t schemeEnd_ = 0;
    int32_t userStart_ = 0;
    int32_t userEnd_ = 0;
    int32_t passwordEnd_ = 0;
    int32_t hostEnd_ = 0;
    int32_t portEnd_ = 0;
    int32_t pathLastSegmentStart_ = 0;
    int32_t pathEnd_ = 0;
    int32_t queryEnd_ = 0;
    int32_t fragmentEnd_ = 0;
};

const ParsedURL& blankURL();

// The text begins with the lower-case scheme (its own side folded) and ':'.
bool protocolIs(const String& url, const char* lowerCaseScheme);
bool protocolIsJavaScript(const String& url);

// Percent-escape runs decoded with the encoding ("UTF-8" when it has no name, and by default).
String decodeURLEscapeSequences(const String& text);
String decodeURLEscapeSequences(const String& text, const TextEncoding& encoding);
