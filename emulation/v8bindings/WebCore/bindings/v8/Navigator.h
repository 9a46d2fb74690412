// The navigator and its plug-in and MIME-type lists, built from the fixed browser identity. Every
// lookup in a list answers a new copy (reference count 1) that the caller releases.
#pragma once

#include <vector>

#include "platform/RefCounted.h"
#include "platform/String.h"

class PageFrame;

namespace WebCore {

class MimeType : public RefCounted<MimeType> {
    friend class WTF::RefCounted<MimeType>;

public:
    MimeType(PageFrame* frame, const String& type, const String& suffixes, const String& description);
    MimeType* copy() const { return new MimeType(m_frame, m_type, m_suffixes, m_description); }

    String type() const { return m_type; }
    String suffixes() const { return m_suffixes; }
    String description() const { return m_description; }

    // The MIME types alive now, for leak checks.
    static int liveCount();

private:
    ~MimeType();

    PageFrame* m_frame;  // not owned
    String m_type;
    String m_suffixes;
    String m_description;
};

// A list of counted entries, each holding one reference of the list; a copy of the list takes its
// own reference on each. Lookups answer new copies of an entry (reference count 1), or null.
template <typename T, String (T::*Key)() const>
class SharedEntryList {
public:
    SharedEntryList() = default;
    SharedEntryList(const SharedEntryList& other) : m_items(other.m_items) {
        for (T* entry : m_items)
            entry->ref();
    }
    SharedEntryList& operator=(const SharedEntryList&) = delete;
    ~SharedEntryList() {
        for (T* entry : m_items)
            entry->deref();
    }

    void append(T* adopted) { m_items.push_back(adopted); }
    unsigned length() const { return static_cast<unsigned>(m_items.size()); }
    T* item(unsigned index) const { return index < m_items.size() ? m_items[index]->copy() : nullptr; }
    // The first entry whose key equals the text exactly.
    T* namedItem(const String& key) const {
        for (T* entry : m_items) {
            if ((entry->*Key)() == key)
                return entry->copy();
        }
        return nullptr;
    }

private:
    std::vector<T*> m_items;
};

using MimeTypeList = SharedEntryList<MimeType, &MimeType::type>;

class Plugin : public RefCounted<Plugin> {
    friend class WTF::RefCounted<Plugin>;

public:
    Plugin(PageFrame* frame, const String& name, const String& filename, const String& description);
    // The copy shares the MIME types: it takes its own reference on each.
    Plugin* copy() const { return new Plugin(*this); }

    String name() const { return m_name; }
    String filename() const { return m_filename; }
    String description() const { return m_description; }
    unsigned length() const { return m_mimeTypes.length(); }
    MimeType* item(unsigned index) const { return m_mimeTypes.item(index); }
    MimeType* namedItem(const String& type) const { return m_mimeTypes.namedItem(type); }
    void addMimeType(MimeType* adopted) { m_mimeTypes.append(adopted); }

    static int liveCount();

private:
    Plugin(const Plugin& other);
    ~Plugin();

    PageFrame* m_frame;  // not owned
    String m_name;
    String m_filename;
    String m_description;
    MimeTypeList m_mimeTypes;
};

class MimeTypeArray : public RefCounted<MimeTypeArray> {
    friend class WTF::RefCounted<MimeTypeArray>;

public:
    explicit MimeTypeArray(PageFrame* frame);
    unsigned length() const { return m_mimeTypes.length(); }
    MimeType* item(unsigned index) const { return m_mimeTypes.item(index); }
    MimeType* namedItem(const String& type) const { return m_mimeTypes.namedItem(type); }

private:
    ~MimeTypeArray() = default;

    PageFrame* m_frame;  // not owned
    MimeTypeList m_mimeTypes;
};

class PluginArray : public RefCounted<PluginArray> {
    friend class WTF::RefCounted<PluginArray>;

public:
    explicit PluginArray(PageFrame* frame);
    unsigned length() const { return m_plugins.length(); }
    Plugin* item(unsigned index) const { return m_plugins.item(index); }
    Plugin* namedItem(const String& name) const { return m_plugins.namedItem(name); }

private:
    ~PluginArray() = default;

    PageFrame* m_frame;  // not owned
    SharedEntryList<Plugin, &Plugin::name> m_plugins;
};

class Navigator : public RefCounted<Navigator> {
    friend class WTF::RefCounted<Navigator>;

public:
    explicit Navigator(PageFrame* frame) : m_frame(frame) {}
    PageFrame* frame() const { return m_frame; }
    void disconnectFrame() { m_frame = nullptr; }

    String userAgent() const;
    String appName() const;
    String appCodeName() const;
    String platform() const;
    String product() const;
    String productSub() const;
    String vendor() const;
    String language() const;
    // The user agent after its first "/" (the whole text without one); null without a frame.
    String appVersion() const;

    // Made on first use, owned by the navigator.
    PluginArray* plugins();
    MimeTypeArray* mimeTypes();

private:
    ~Navigator();

    PageFrame* m_frame;  // not owned
    PluginArray* m_plugins = nullptr;
    MimeTypeArray* m_mimeTypes = nullptr;
};

}  // namespace WebCore
