/*
 * Answers the parts of a location's URL from the document of its frame, keeping no URL of its own.
 * The string getters share one order: a location without a frame gives a default String, and
 * otherwise url() supplies the document's URL, or the blank URL when the document is missing or
 * its URL invalid. Only replaceURL passes anything back to the document.
 */
#include "WebCore/bindings/v8/Location.h"

#include "WebCore/bindings/v8/FrameBoundObject.h"
#include "WebCore/bindings/v8/PageFrame.h"
#include "dom/Document.h"

namespace WebCore {
namespace Location {

namespace {
Document* documentOf(const FrameBoundObject& location) {
    return location.frame() ? location.frame()->document() : nullptr;
}
}  // namespace

ParsedURL url(const FrameBoundObject& location) {
    Document* document = documentOf(location);
    if (!document || !document->url().isValid())
        return blankURL();
    return document->url();
}

String href(const FrameBoundObject& location) {
    if (!location.frame())
        return String();
    ParsedURL current = url(location);
    return current.hasPath() ? current.prettyURL() : current.prettyURL() + "/";
}

String protocol(const FrameBoundObject& location) {
    if (!location.frame())
        return String();
    return url(location).protocol() + ":";
}

String host(const FrameBoundObject& location) {
    if (!location.frame())
        return String();
    ParsedURL current = url(location);
    const unsigned short port = current.port();
    // Port 0 stands for no port: host "h" with port 8080 gives "h:8080", and with port 0 just "h".
    return port ? current.host() + ":" + String::number(port) : current.host();
}

String hostname(const FrameBoundObject& location) {
    if (!location.frame())
        return String();
    return url(location).host();
}

String port(const FrameBoundObject& location) {
    if (!location.frame())
        return String();
    const unsigned short port = url(location).port();
    return port ? String::number(port) : String("");
}

String pathname(const FrameBoundObject& location) {
    if (!location.frame())
        return String();
    String path = url(location).path();
    return path.isEmpty() ? String("/") : path;
}

String search(const FrameBoundObject& location) {
    if (!location.frame())
        return String();
    String query = url(location).query();
    // The query comes without its question mark: "a=1" becomes "?a=1", while an empty one adds no
    // lone mark.
    return query.isEmpty() ? String("") : "?" + query;
}

void replaceURL(const FrameBoundObject& location, const String& newURL) {
    // The string is parsed by itself, not against the current URL; without a document nothing
    // happens.
    if (Document* document = documentOf(location))
        document->setLocationURL(ParsedURL(newURL));
}

}  // namespace Location
}  // namespace WebCore
