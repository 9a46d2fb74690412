// The parser of absolute URLs, which also writes the canonical form.
#include <cstring>

#include "platform/ASCIICType.h"
#include "platform/ParsedURL.h"
#include "platform/URLBuffer.h"
#include "platform/URLCharacterClasses.h"

namespace {
typedef Vector<char, 4096> CanonicalBytes;

// Plain char may be signed; without the cast a byte from 0x80 up could reach the character tests
// as a negative number.
unsigned char byteAt(const char* text, size_t index) {
    return static_cast<unsigned char>(text[index]);
}

// The lengths must agree too: "fil" fails against "file" at the last test. The loop stops at the
// first difference, so a zero byte in a short text ends it before anything past that byte is read.
bool equalsLowerCase(const char* text, size_t length, const char* lowerCase) {
    for (size_t i = 0; i < length; ++i) {
        if (!lowerCase[i] || toASCIILower(byteAt(text, i)) != static_cast<unsigned char>(lowerCase[i]))
            return false;
    }
    return !lowerCase[length];
}

size_t findFirstOf(const char* text, size_t from, const char* stops) {
    while (text[from] && !std::strchr(stops, text[from]))
        ++from;
    return from;
}

// Path, query and fragment bytes: TAB, LF and CR dropped, other bad bytes (but '%' and '?')
// written as %XX.
template <typename Output>
void escapeBadBytes(Output& out, const char* bytes, size_t length) {
    // '%' passes so that escapes already present are not escaped twice, and '?' passes because the
    // query slice begins with its own '?'. A bad byte 0xE9 is written as %E9.
    static const char hexDigits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = byteAt(bytes, i);
        if (!isBadChar(c) || c == '%' || c == '?') {
            out.append(static_cast<char>(c));
        } else if (c != '\t' && c != '\n' && c != '\r') {
            out.append('%');
            out.append(hexDigits[c >> 4]);
            out.append(hexDigits[c & 0xF]);
        }
    }
}

// A cheap test over the whole URL, query included. A match outside the path only costs a needless
// pass, as removeDotSegments copies a path without dot segments unchanged.
bool hasDotSegmentMarks(const char* url) {
    for (size_t i = 1; url[i]; ++i) {
        if (url[i] == '.' && (url[i - 1] == '/' || url[i - 1] == '.'))
            return true;
    }
    return false;
}

// Component boundaries in the input.
struct InputRanges {
    // Half-open ranges of offsets into the input, not into the canonical output. A part that is
    // absent has equal start and end.
    size_t userStart, userEnd, passwordStart, passwordEnd, hostStart, hostEnd, portStart, portEnd;

    void collapseTo(size_t position) {
        userStart = userEnd = passwordStart = passwordEnd = hostStart = hostEnd = portStart = portEnd = position;
    }
};

// Reads "//userinfo@host:port" starting at the second '/'; false when it is malformed.
bool readAuthority(const char* url, size_t schemeEnd, InputRanges& r) {
    r.userStart = schemeEnd + 3;
    size_t scan = r.userStart;
    size_t colon = 0;
    // Whether this run is user info is known only at its end: '@' confirms it, otherwise the host
    // is read again from the same start. The first ':' alone splits user from password, so later
    // ones belong to the password.
    while (isUserInfoChar(byteAt(url, scan))) {
        if (url[scan] == ':' && !colon)
            colon = scan;
        ++scan;
    }
    if (url[scan] == '@') {
        r.passwordEnd = scan;
        r.userEnd = colon ? colon : scan;
        r.passwordStart = colon ? colon + 1 : scan;
        r.hostStart = scan + 1;
    } else if (url[scan] == '[' || isSegmentEndChar(byteAt(url, scan))) {
        r.userEnd = r.passwordStart = r.passwordEnd = r.hostStart = r.userStart;
    } else {
        return false;
    }
    r.hostEnd = r.hostStart;
    // A bracketed address keeps both brackets inside the host range, and its inner colons are not
    // taken for the port's.
    if (url[r.hostStart] == '[') {
        size_t end = r.hostStart + 1;
        while (isIPv6Char(byteAt(url, end)))
            ++end;
        if (url[end] != ']')
            return false;
        r.hostEnd = end + 1;
    } else {
        while (isHostChar(byteAt(url, r.hostEnd)))
            ++r.hostEnd;
    }
    // portStart equal to hostEnd means no ':' was there. A bare ':' moves portStart one further,
    // which parse reads as a port that is present but empty.
    r.portStart = r.portEnd = r.hostEnd;
    if (url[r.hostEnd] == ':') {
        r.portStart = r.portEnd = r.hostEnd + 1;
        while (isASCIIDigit(byteAt(url, r.portEnd)))
            ++r.portEnd;
    }
    return isSegmentEndChar(byteAt(url, r.portEnd));
}
}  // namespace

// The source is kept in preference to url, which may hold only the low bytes of its units.
void ParsedURL::setInvalid(const char* url, const String* source) {
    string_ = source ? *source : String(url);
    invalidate();
}

// Finds the component boundaries in the input first, then writes the canonical text and records
// each member offset as the output reaches it. The input must end in a zero byte. The source, when
// given, is the String that url was made from.
void ParsedURL::parse(const char* url, const String* source) {
    if (!url || !isSchemeFirstChar(byteAt(url, 0)))
        return setInvalid(url, source);
    size_t schemeEnd = 1;
    while (isSchemeChar(byteAt(url, schemeEnd)))
        ++schemeEnd;
    if (url[schemeEnd] != ':')
        return setInvalid(url, source);

    bool isFile = equalsLowerCase(url, schemeEnd, "file");
    bool httpFamily = equalsLowerCase(url, 4, "http") && (url[4] == ':' || ((url[4] == 's' || url[4] == 'S') && url[5] == ':'));
    bool hierarchical = url[schemeEnd + 1] == '/';

    InputRanges r;
    if (hierarchical && url[schemeEnd + 2] == '/') {
        if (!readAuthority(url, schemeEnd, r))
            return setInvalid(url, source);
        if (r.userStart == r.portEnd && !httpFamily && !isFile)
            r.collapseTo(schemeEnd + 1);  // "//" with nothing in it belongs to the path
    } else {
        r.collapseTo(schemeEnd + 1);
    }
    bool hasPort = r.portStart != r.hostEnd;

    size_t pathStart = r.portEnd;
    // The query range starts at its '?', while the fragment range starts after its '#'. A '?'
    // behind the '#' belongs to the fragment.
    size_t pathEnd = findFirstOf(url, pathStart, "?#");
    size_t queryEnd = url[pathEnd] == '?' ? findFirstOf(url, pathEnd, "#") : pathEnd;
    bool hasFragment = url[queryEnd] == '#';
    size_t fragmentStart = hasFragment ? queryEnd + 1 : queryEnd;
    size_t fragmentEnd = fragmentStart + std::strlen(url + fragmentStart);

    CanonicalBytes out;
    // The scheme keeps the case it was written in, which is why scheme comparisons fold A-Z.
    out.append(url, schemeEnd);
    schemeEnd_ = static_cast<int32_t>(out.size());
    out.append(':');

    // Compared from the user's start to the port's end, so a user or a port beside "localhost"
    // makes this false.
    bool hostIsLocalhost = equalsLowerCase(url + r.userStart, r.portEnd - r.userStart, "localhost");
    bool hostIsEmpty = r.hostStart == r.hostEnd;
    bool degenerateFile = pathStart == pathEnd && (hostIsEmpty || hostIsLocalhost);
    bool hasUser = r.userEnd != r.userStart;
    bool hasPassword = r.passwordEnd != r.passwordStart;
    bool nonHostAuthority = hasUser || hasPassword || hasPort;
    bool writeAuthority = isFile ? !degenerateFile : (nonHostAuthority || !hostIsEmpty);
    if (writeAuthority) {
        out.append("//", 2);
        userStart_ = static_cast<int32_t>(out.size());
        out.append(url + r.userStart, r.userEnd - r.userStart);
        userEnd_ = static_cast<int32_t>(out.size());
        if (hasPassword) {
            out.append(':');
            out.append(url + r.passwordStart, r.passwordEnd - r.passwordStart);
        }
        passwordEnd_ = static_cast<int32_t>(out.size());
        if (passwordEnd_ != userStart_)
            out.append('@');
        if (!(isFile && hostIsLocalhost))
            out.append(url + r.hostStart, r.hostEnd - r.hostStart);
        hostEnd_ = static_cast<int32_t>(out.size());
        if (hasPort) {
            out.append(':');
            out.append(url + r.portStart, r.portEnd - r.portStart);
        }
        portEnd_ = static_cast<int32_t>(out.size());
    } else {
        // All five meet just after the ':', so user, host and port are empty and the path starts
        // there.
        userStart_ = userEnd_ = passwordEnd_ = hostEnd_ = portEnd_ = static_cast<int32_t>(out.size());
    }

    if (httpFamily && pathStart == pathEnd)
        out.append('/');
    if (hierarchical && hasDotSegmentMarks(url)) {
        URLBytes path;
        removeDotSegments(url + pathStart, pathEnd - pathStart, path);
        escapeBadBytes(out, path.data(), path.size());
    } else {
        escapeBadBytes(out, url + pathStart, pathEnd - pathStart);
    }
    pathEnd_ = static_cast<int32_t>(out.size());
    pathLastSegmentStart_ = pathEnd_;
    while (pathLastSegmentStart_ > portEnd_ && out[pathLastSegmentStart_ - 1] != '/')
        --pathLastSegmentStart_;

    escapeBadBytes(out, url + pathEnd, queryEnd - pathEnd);
    queryEnd_ = static_cast<int32_t>(out.size());
    // An empty fragment keeps its '#', so fragmentIdentifier can tell it from none.
    if (hasFragment) {
        out.append('#');
        escapeBadBytes(out, url + fragmentStart, fragmentEnd - fragmentStart);
    }
    fragmentEnd_ = static_cast<int32_t>(out.size());

    unsigned length = static_cast<unsigned>(out.size());
    if (source && source->length() == length && !std::memcmp(out.data(), url, length))
        string_ = *source;
    else
        string_ = String(out.data(), length);
    valid_ = true;
    httpFamily_ = httpFamily;
}

// Works on out as a stack: "/a/b/../c" grows to "/a/b/", falls back to "/a/" at the "..", and ends
// as "/a/c". The first byte is copied unexamined, and a ".." at the root is dropped.
void removeDotSegments(const char* path, size_t length, URLBytes& out) {
    if (!length)
        return;
    out.append(path[0]);
    size_t i = 1;
    while (i < length) {
        if (path[i] == '.' && !out.isEmpty() && out.last() == '/') {
            // The end is tested before the next byte is read, because the path is a slice with a
            // length and need not end in a zero byte.
            bool singleDot = i + 1 == length || path[i + 1] == '/';
            if (singleDot) {
                i += i + 1 < length ? 2 : 1;
                continue;
            }
            if (path[i + 1] == '.' && (i + 2 == length || path[i + 2] == '/')) {
                i += i + 2 < length ? 3 : 2;
                if (out.size() > 1)
                    out.removeLast();
                // A run of slashes goes as one, so "/a//../b" gives "/b". appendMergedPath steps
                // back differently.
                while (out.size() > 1 && out.last() == '/')
                    out.removeLast();
                while (!out.isEmpty() && out.last() != '/')
                    out.removeLast();
                continue;
            }
        }
        out.append(path[i++]);
    }
}

// The caller keeps end within the text's length; it is not checked here.
void appendLowBytes(URLBytes& out, const String& text, unsigned start, unsigned end) {
    const Utf16Unit* units = text.characters();
    for (unsigned i = start; i < end; ++i)
        out.append(static_cast<char>(units[i]));
}
