/*
 * Answers the navigator's strings from the fixed browser identity and builds the plug-in and
 * MIME-type lists from its tables. An array creates its entries in its constructor; the navigator
 * makes an array on first request, keeps it and gives its reference back at the end. Two file-wide
 * counters rise in the constructors and fall in the destructors of MimeType and Plugin.
 */
#include "WebCore/bindings/v8/Navigator.h"

#include "WebCore/bindings/v8/BrowserIdentity.h"

namespace WebCore {

namespace {
int liveMimeTypes = 0;
int livePlugins = 0;

// The new object's first reference passes to the list that appends it, so no caller here releases
// it.
MimeType* mimeTypeOfRow(PageFrame* frame, const BrowserIdentity::MimeTypeRow& row) {
    return new MimeType(frame, row.type, row.suffixes, row.description);
}
}  // namespace

MimeType::MimeType(PageFrame* frame, const String& type, const String& suffixes, const String& description)
    : m_frame(frame), m_type(type), m_suffixes(suffixes), m_description(description) {
    ++liveMimeTypes;
}

MimeType::~MimeType() { --liveMimeTypes; }

int MimeType::liveCount() { return liveMimeTypes; }

Plugin::Plugin(PageFrame* frame, const String& name, const String& filename, const String& description)
    : m_frame(frame), m_name(name), m_filename(filename), m_description(description) {
    ++livePlugins;
}

// Written out so that a copy raises the counter its destructor will lower. The base starts afresh,
// giving the copy a reference count of its own.
Plugin::Plugin(const Plugin& other)
    : RefCounted<Plugin>(), m_frame(other.m_frame), m_name(other.m_name), m_filename(other.m_filename),
      m_description(other.m_description), m_mimeTypes(other.m_mimeTypes) {
    ++livePlugins;
}

Plugin::~Plugin() { --livePlugins; }

int Plugin::liveCount() { return livePlugins; }

MimeTypeArray::MimeTypeArray(PageFrame* frame) : m_frame(frame) {
    for (const BrowserIdentity::MimeTypeRow& row : BrowserIdentity::kMimeTypes)
        m_mimeTypes.append(mimeTypeOfRow(frame, row));
}

PluginArray::PluginArray(PageFrame* frame) : m_frame(frame) {
    for (const BrowserIdentity::PluginRow& row : BrowserIdentity::kPlugins) {
        Plugin* plugin = new Plugin(frame, row.name, row.filename, row.description);
        // The row holds indexes into kMimeTypes, and the plug-in gets entries separate from those
        // of a MimeTypeArray.
        for (size_t i = 0; i < row.mimeTypeCount; ++i)
            plugin->addMimeType(mimeTypeOfRow(frame, BrowserIdentity::kMimeTypes[row.mimeTypes[i]]));
        m_plugins.append(plugin);
    }
}

String Navigator::userAgent() const { return BrowserIdentity::kUserAgent; }
String Navigator::appName() const { return BrowserIdentity::kAppName; }
String Navigator::appCodeName() const { return BrowserIdentity::kAppCodeName; }
String Navigator::platform() const { return BrowserIdentity::kPlatform; }
String Navigator::product() const { return BrowserIdentity::kProduct; }
String Navigator::productSub() const { return BrowserIdentity::kProductSub; }
String Navigator::vendor() const { return BrowserIdentity::kVendor; }
String Navigator::language() const { return BrowserIdentity::kLanguage; }

String Navigator::appVersion() const {
    if (!m_frame)
        return String();
    String agent = userAgent();
    // An agent of "Name/5.0 x" has its slash at 4, so the answer starts at 5: "5.0 x".
    const int slash = agent.find('/');
    return slash < 0 ? agent : agent.substring(static_cast<unsigned>(slash) + 1);
}

PluginArray* Navigator::plugins() {
    if (!m_plugins)
        m_plugins = new PluginArray(m_frame);
    return m_plugins;
}

MimeTypeArray* Navigator::mimeTypes() {
    if (!m_mimeTypes)
        m_mimeTypes = new MimeTypeArray(m_frame);
    return m_mimeTypes;
}

Navigator::~Navigator() {
    m_frame = nullptr;
    // Only the navigator's own reference goes; an array that someone else still references lives
    // on.
    if (m_plugins)
        m_plugins->deref();
    if (m_mimeTypes)
        m_mimeTypes->deref();
}

}  // namespace WebCore
