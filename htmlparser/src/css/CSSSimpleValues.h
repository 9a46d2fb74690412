// The small value classes: inherit, initial, font-face src, unicode range, variable-dependent.
#pragma once

#include "css/CSSValueList.h"

// Holds no data, so one inherited value is as good as another; the type code alone tells readers
// to look to the parent.
class CSSInheritedValue final : public CSSValue {
public:
    static CountedPtr<CSSInheritedValue> create() { return adoptRef(new CSSInheritedValue); }
    unsigned short cssValueType() const override { return CSS_INHERIT; }
    String cssText() const override { return "inherit"; }

private:
    CSSInheritedValue() = default;
};

// Explicit and implicit values share one type code and one text, "initial"; only
// isImplicitInitialValue() tells them apart. Code that writes declarations out must ask it, as
// comparing texts cannot show the difference.
class CSSInitialValue final : public CSSValue {
public:
    // Implicit: filled in for a longhand that its shorthand did not give.
    static CountedPtr<CSSInitialValue> create(bool implicit) { return adoptRef(new CSSInitialValue(implicit)); }
    unsigned short cssValueType() const override { return CSS_INITIAL; }
    bool isImplicitInitialValue() const override { return m_implicit; }
    String cssText() const override { return "initial"; }

private:
    explicit CSSInitialValue(bool implicit) : m_implicit(implicit) {}
    bool m_implicit;
};

// One source of a font face. The format stays null until setFormat is called, so a source without
// one is told by a null string.
class CSSFontFaceSrcValue final : public CSSValue {
public:
    static CountedPtr<CSSFontFaceSrcValue> create(const String& resource, bool isLocal) {
        return adoptRef(new CSSFontFaceSrcValue(resource, isLocal));
    }
    String cssText() const override;
    const String& resource() const { return m_resource; }
    const String& format() const { return m_format; }
    bool isLocal() const { return m_isLocal; }
    // Set once by the parser after the url() it follows.
    void setFormat(const String& format) { m_format = format; }

private:
    CSSFontFaceSrcValue(const String& resource, bool isLocal) : m_resource(resource), m_isLocal(isLocal) {}
    String m_resource;
    String m_format;
    bool m_isLocal;
};

// Keeps both bounds just as given: nothing here orders or limits them, so the creator has to.
// Readers use from() and to(), since the text is null.
class CSSUnicodeRangeValue final : public CSSValue {
public:
    static CountedPtr<CSSUnicodeRangeValue> create(unsigned from, unsigned to) {
        return adoptRef(new CSSUnicodeRangeValue(from, to));
    }
    String cssText() const override { return String(); }
    unsigned from() const { return m_from; }
    unsigned to() const { return m_to; }

private:
    CSSUnicodeRangeValue(unsigned from, unsigned to) : m_from(from), m_to(to) {}
    unsigned m_from;
    unsigned m_to;
};

// Holds a share of the value list, which may be null.
class CSSVariableDependentValue final : public CSSValue {
public:
    static CountedPtr<CSSVariableDependentValue> create(CountedPtr<CSSValueList> list) {
        return adoptRef(new CSSVariableDependentValue(std::move(list)));
    }
    bool isVariableDependentValue() const override { return true; }
    // Without a list the text is empty rather than null.
    String cssText() const override { return m_list ? m_list->cssText() : String(""); }
    // Borrowed: the caller must keep this value, or a share of the list, alive while using the
    // pointer.
    CSSValueList* valueList() const { return m_list.get(); }

private:
    explicit CSSVariableDependentValue(CountedPtr<CSSValueList> list) : m_list(std::move(list)) {}
    CountedPtr<CSSValueList> m_list;
};
