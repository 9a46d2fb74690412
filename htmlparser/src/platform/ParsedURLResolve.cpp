// Resolution of a reference against a base URL.
#include <cstring>

#include "platform/ASCIICType.h"
#include "platform/ParsedURL.h"
#include "platform/URLBuffer.h"
#include "platform/URLCharacterClasses.h"
#include "platform/text/TextEncoding.h"

namespace {
// Counted in UTF-16 units. filterHostNames keeps a longer name even when it is not ASCII.
constexpr unsigned kLongestFilteredHost = 2048;

// Half-open, in units of the text that was searched.
struct HostRange {
    unsigned start, end;
};
typedef Vector<HostRange, 8> HostRanges;

bool isBelow128(const String& text) {
    for (unsigned i = 0; i < text.length(); ++i) {
        if (text[i] >= 0x80)
            return false;
    }
    return true;
}

// Every '\' before the first '?' or '#' becomes '/'.
String backslashesToSlashes(const String& text) {
    // The query and fragment keep their backslashes: "a\b?c\d" becomes "a/b?c\d".
    unsigned end = 0;
    while (end < text.length() && text[end] != '?' && text[end] != '#')
        ++end;
    return text.left(end).replace(u'\\', u'/') + text.substring(end);
}

int findFirstOf(const String& text, unsigned from, const char* units) {
    for (unsigned i = from; i < text.length(); ++i) {
        for (const char* u = units; *u; ++u) {
            if (text[i] == static_cast<unsigned char>(*u))
                return static_cast<int>(i);
        }
    }
    return -1;
}

// Collects what follows each '@' up to '>', ',' or '?', until the '?' that starts the header
// fields. "mailto:a@x,b@y?cc=c@z" gives the ranges of "x" and "y" only.
void locateMailtoHosts(const String& text, HostRanges& hosts) {
    unsigned position = 0;
    while (true) {
        int found = findFirstOf(text, position, "\"@?");
        if (found < 0 || text[found] == '?')
            return;
        if (text[found] == '@') {
            unsigned hostStart = static_cast<unsigned>(found) + 1;
            int hostEnd = findFirstOf(text, hostStart, ">,?");
            hosts.append(HostRange{hostStart, hostEnd < 0 ? text.length() : static_cast<unsigned>(hostEnd)});
            if (hostEnd < 0)
                return;
            position = static_cast<unsigned>(hostEnd);
            continue;
        }
        // An '@' between quotes is part of the mailbox name and starts no host. A backslash takes
        // the next unit with it, so \" does not close the string; that step can pass the end,
        // hence the >= below.
        unsigned i = static_cast<unsigned>(found) + 1;  // inside a quoted string
        while (i < text.length() && text[i] != '"')
            i += text[i] == '\\' ? 2 : 1;
        if (i >= text.length())
            return;
        position = i + 1;
    }
}

bool isSchemeUnit(Utf16Unit unit, bool first) {
    // The range is tested before narrowing, as U+0161 cut to a byte would read as 'a'.
    return unit <= 0xFF && (first ? isSchemeFirstChar(static_cast<unsigned char>(unit)) : isSchemeChar(static_cast<unsigned char>(unit)));
}

void locateAuthorityHost(const String& text, HostRanges& hosts) {
    int colon = text.find(u':');
    if (colon <= 0 || text[colon + 1] != '/' || text[colon + 2] != '/')
        return;
    for (int i = 0; i < colon; ++i) {
        if (!isSchemeUnit(text[i], !i))
            return;
    }
    unsigned start = static_cast<unsigned>(colon) + 3;
    unsigned end = start;
    // Units above 0xFF are ruled out before the cast, since U+012F would narrow to '/'. A zero
    // unit does not end the host; only the length or a real delimiter does.
    while (end < text.length() && text[end] != ':' && !(text[end] <= 0xFF && text[end] && isSegmentEndChar(static_cast<unsigned char>(text[end]))))
        ++end;
    int at = text.find(u'@', static_cast<int>(start));
    if (at >= 0 && static_cast<unsigned>(at) < end)
        start = static_cast<unsigned>(at) + 1;
    hosts.append(HostRange{start, end});
}

// The reference without the host names that would need converting.
String filterHostNames(const String& text) {
    HostRanges hosts;
    if (protocolIs(text, "mailto"))
        locateMailtoHosts(text, hosts);
    else
        locateAuthorityHost(text, hosts);
    String filtered("");
    unsigned copied = 0;
    // The ranges must be ascending and must not overlap, because copied only moves forward and the
    // text between two hosts is taken from there.
    for (const HostRange& host : hosts) {
        filtered.append(text.substring(copied, host.start - copied));
        String name = text.substring(host.start, host.end - host.start);
        // A name with a unit from 0x80 up is left out whole while the text around it stays:
        // "mailto:a@x,b@ü" becomes "mailto:a@x,b@".
        if (isBelow128(name) || name.length() > kLongestFilteredHost)
            filtered.append(name);
        copied = host.end;
    }
    filtered.append(text.substring(copied));
    return filtered;
}

void appendEncoded(URLBytes& out, const String& text, unsigned start, unsigned end, const TextEncoding& encoding) {
    NarrowString bytes = encoding.encode(text.characters() + start, end - start, ReplaceWithEscapedEntity);
    out.append(bytes.data(), bytes.length());
}

// Bytes of a reference that holds characters above 127: the part before the first '?' or '#'
// in "UTF-8", the rest in the given encoding.
void encodeRelativeReference(const String& reference, const TextEncoding& encoding, URLBytes& out) {
    String units = filterHostNames(reference);
    const TextEncoding& utf8 = UTF8Encoding();
    // Starting at the full length means everything goes through UTF-8 unless a '?' or '#' moves
    // the split. With a Latin-1 encoding, "ü?ü" yields C3 BC for the first letter and FC for the
    // second.
    unsigned split = units.length();
    bool wholeInUTF8 = !encoding.isValid() || encoding == utf8 || protocolIs(reference, "mailto") ||
                       protocolIs(reference, "data") || protocolIs(reference, "javascript");
    if (!wholeInUTF8) {
        int first = findFirstOf(units, 0, "#?");
        if (first >= 0)
            split = static_cast<unsigned>(first);
    }
    if (split)
        appendEncoded(out, units, 0, split, utf8);
    if (split < units.length())
        appendEncoded(out, units, split, units.length(), encoding);
}

// The scheme is a slice of a longer text, so its length is passed. Both sides are folded because
// the canonical string keeps the scheme's case.
bool baseSchemeIs(const ParsedURL& base, const char* scheme, size_t length) {
    const String& text = base.string();
    if (static_cast<size_t>(base.offsets().schemeEnd) != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (toASCIILower(text[static_cast<unsigned>(i)]) != toASCIILower(static_cast<unsigned char>(scheme[i])))
            return false;
    }
    return true;
}

// Appends the reference's path with its dot segments resolved, never stepping back before the
// path's first byte; returns where the reference's path ended.
size_t appendMergedPath(URLBytes& out, size_t pathStart, const char* reference) {
    size_t i = 0;
    while (reference[i] && reference[i] != '?' && reference[i] != '#') {
        // Dots count only right after a slash of the path itself, so "a..b" is copied as a name
        // and the slashes before pathStart are not mistaken for the path's.
        bool afterSlash = out.size() > pathStart && out.last() == '/';
        if (reference[i] == '.' && afterSlash && isSegmentEndChar(static_cast<unsigned char>(reference[i + 1]))) {
            i += reference[i + 1] == '/' ? 2 : 1;
            continue;
        }
        if (reference[i] == '.' && afterSlash && reference[i + 1] == '.' &&
            isSegmentEndChar(static_cast<unsigned char>(reference[i + 2]))) {
            i += reference[i + 2] == '/' ? 3 : 2;
            // The first '/' of the path is kept, so ".." at the root has no effect. Only one slash
            // is dropped before looking for the previous one: "/a//" steps back to "/a/".
            if (out.size() > pathStart + 1)
                out.removeLast();
            while (out.size() > pathStart + 1 && out.last() != '/')
                out.removeLast();
            continue;
        }
        out.append(reference[i++]);
    }
    return i;
}
}  // namespace

void ParsedURL::init(const ParsedURL& base, const String& relative, const TextEncoding& encoding) {
    // An invalid base with text makes every reference invalid, absolute ones too. An empty base
    // goes on, so absolute references still parse against a default ParsedURL.
    if (!base.valid_ && !base.string_.isEmpty()) {
        string_ = relative;
        invalidate();
        return;
    }
    String reference = relative;
    // In script and data text a backslash is content, so those two schemes keep it.
    if (reference.find(u'\\') >= 0 && !::protocolIs(reference, "javascript") && !::protocolIs(reference, "data"))
        reference = backslashesToSlashes(reference);

    URLBytes bytes;
    // Set only while the bytes match the reference unit for unit; parse may then keep that String
    // as the result.
    const String* source = nullptr;
    if (isBelow128(reference)) {
        appendLowBytes(bytes, reference, 0, reference.length());
        source = &reference;
    } else {
        encodeRelativeReference(reference, encoding, bytes);
    }
    size_t start = 0;
    size_t end = bytes.size();
    while (start < end && bytes[start] == ' ')
        ++start;
    while (end > start && bytes[end - 1] == ' ')
        --end;
    // After trimming, the bytes no longer match the String, so it can't stand for them.
    if (start || end != bytes.size())
        source = nullptr;
    bytes.shrink(end);
    bytes.append('\0');
    // Taken after the last append, which may move the buffer.
    const char* text = bytes.data() + start;

    if (isSchemeFirstChar(static_cast<unsigned char>(text[0]))) {
        size_t schemeEnd = 1;
        while (isSchemeChar(static_cast<unsigned char>(text[schemeEnd])))
            ++schemeEnd;
        if (text[schemeEnd] == ':') {
            if (text[schemeEnd + 1] != '/' && baseSchemeIs(base, text, schemeEnd) && base.isHierarchical())
                return resolveAgainst(base, text + schemeEnd + 1);
            return parse(text, source);
        }
    }
    // A base such as "about:blank" has no path to merge with, so it takes only a fragment: "#x"
    // gives "about:blank#x".
    if (!base.isHierarchical()) {
        if (text[0] != '#') {
            // The reference is kept as it was given, before any change of slashes or spaces.
            string_ = relative;
            invalidate();
            return;
        }
        URLBytes joined;
        appendLowBytes(joined, base.string_, 0, static_cast<unsigned>(base.queryEnd_));
        joined.append(text, std::strlen(text) + 1);
        return parse(joined.data(), nullptr);
    }
    resolveAgainst(base, text);
}

// Joins a relative reference (never absolute) to a hierarchical base.
void ParsedURL::resolveAgainst(const ParsedURL& base, const char* reference) {
    // An empty reference yields the base whole, its fragment included.
    if (!reference[0]) {
        *this = base;
        return;
    }
    int32_t prefixEnd;
    if (reference[0] == '#')
        prefixEnd = base.queryEnd_;
    else if (reference[0] == '/' && reference[1] == '/')
        prefixEnd = base.schemeEnd_ + 1;
    else if (reference[0] == '/')
        prefixEnd = base.portEnd_;
    else if (reference[0] == '?')
        prefixEnd = base.pathEnd_;
    else
        prefixEnd = -1;  // a path to merge

    URLBytes joined;
    if (prefixEnd >= 0) {
        appendLowBytes(joined, base.string_, 0, static_cast<unsigned>(prefixEnd));
    } else {
        appendLowBytes(joined, base.string_, 0, static_cast<unsigned>(base.portEnd_));
        size_t pathStart = joined.size();
        int lastSlash = base.string_.left(static_cast<unsigned>(base.pathEnd_)).reverseFind(String("/"));
        if (lastSlash < base.portEnd_) {
            if (base.pathEnd_ != base.schemeEnd_ + 1)
                joined.append('/');
        } else {
            URLBytes basePath;
            // Takes the base path up to and including its last '/', which drops the last segment:
            // "/a/b" leaves "/a/".
            appendLowBytes(basePath, base.string_, static_cast<unsigned>(base.portEnd_), static_cast<unsigned>(lastSlash) + 1);
            removeDotSegments(basePath.data(), basePath.size(), joined);
        }
        reference += appendMergedPath(joined, pathStart, reference);
    }
    // The + 1 copies the zero byte that parse needs. The joined text is parsed from the start,
    // which sets all offsets and escapes for the new string.
    joined.append(reference, std::strlen(reference) + 1);
    parse(joined.data(), nullptr);
}
