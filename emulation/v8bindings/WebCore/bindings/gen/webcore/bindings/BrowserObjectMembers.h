// The rows of the browser objects: Location, Navigator, Screen, History, and the MIME-type and
// plug-in lists, in declaration order.
#pragma once

#include "WebCore/bindings/v8/BindingAdapters.h"
#include "WebCore/bindings/v8/BrowserIdentity.h"
#include "WebCore/bindings/v8/Location.h"
#include "WebCore/bindings/v8/Navigator.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8HistoryCustom.h"
#include "WebCore/bindings/v8/custom/V8LocationCustom.h"
#include "WebCore/bindings/v8/custom/V8NavigatorCustom.h"

namespace WebCore {

namespace browserrows {
// A getter that reads nothing from the object; location.hash and navigator.vendorSub use it.
constexpr auto kEmpty = fixedValueGetter<FixedValue::emptyString>;
// Fills the setter column of each Location attribute, where the other interfaces here have
// nullptr. Assigning to location.href therefore ends in this callback and not in a Location
// function.
constexpr auto kIgnored = ignoringSetter;
// Part receives the bound object as an argument and not as this, so a Location function named in a
// row must be callable without an instance and have exactly this signature.
template <String (*Part)(const FrameBoundObject&)>
constexpr v8::AccessorNameGetterCallback kPart = V8LocationCustom::partGetter<Part>;
// The member is a template argument because a V8 getter callback is a plain function pointer with
// no room for captured state; each Text thus gets a callback of its own. A null String is handed
// out under the emptyString choice.
template <String (Navigator::*Text)() const>
constexpr v8::AccessorNameGetterCallback kNavigatorText = stringGetter<Navigator, WrapperTypes::Navigator, Text, NullStringAs::emptyString>;
// Row is fixed at compile time and the holder is not looked at, so each Screen object gives the
// same values.
template <size_t Row>
void screenValueGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    info.GetReturnValue().Set(BrowserIdentity::kScreen[Row].value);
}
// The general form of kNavigatorText. T is the native class and P its wrapper type; the two are
// given separately, so a row has to name a matching pair.
template <typename T, WrapperType P, String (T::*Text)() const>
constexpr v8::AccessorNameGetterCallback kText = stringGetter<T, P, Text, NullStringAs::emptyString>;
}  // namespace browserrows

// Only href has access flags and kDontDelete; the parts leave both columns at 0. The last column
// is 0 throughout, which keeps these accessors on the instance; kHistoryAttributes shows the other
// case, 1 for the prototype.
inline constexpr AttributeRow kLocationAttributes[] = {
    {"href", V8LocationCustom::hrefAttrGetter, browserrows::kIgnored, 0, kAllCanWrite | kProhibitsOverwriting, kDontDelete, 0},
    {"protocol", browserrows::kPart<Location::protocol>, browserrows::kIgnored, 0, 0, 0, 0},
    {"host", browserrows::kPart<Location::host>, browserrows::kIgnored, 0, 0, 0, 0},
    {"hostname", browserrows::kPart<Location::hostname>, browserrows::kIgnored, 0, 0, 0, 0},
    {"port", browserrows::kPart<Location::port>, browserrows::kIgnored, 0, 0, 0, 0},
    {"pathname", browserrows::kPart<Location::pathname>, browserrows::kIgnored, 0, 0, 0, 0},
    {"search", browserrows::kPart<Location::search>, browserrows::kIgnored, 0, 0, 0, 0},
    {"hash", browserrows::kEmpty, browserrows::kIgnored, 0, 0, 0, 0},
};
// On the instance; reload and assign are reached through the accessors of the same names.
inline constexpr MethodRow kLocationMethods[] = {
    {"assign", V8LocationCustom::assignMethod, kDontDelete, {}, 1},
    {"replace", V8LocationCustom::replaceMethod, kDontDelete, {}, 1},
    {"reload", fixedResultMethod<FixedValue::undefined>, kDontDelete, {}, 1},
    {"toString", V8LocationCustom::toStringMethod, kReadOnly | kDontEnum | kDontDelete, {}, 1},
    {"valueOf", V8LocationCustom::valueOfMethod, kReadOnly | kDontEnum | kDontDelete, {}, 1},
};

// The setter column is nullptr throughout, so these are getters only. The three language names
// share Navigator::language, so a change to that member shows under each of them. vendorSub,
// cookieEnabled and onLine are fixed answers that do not depend on the Navigator object:
// cookieEnabled gives true, onLine gives false.
inline constexpr AttributeRow kNavigatorAttributes[] = {
    {"appCodeName", browserrows::kNavigatorText<&Navigator::appCodeName>, nullptr, 0, 0, 0, 0},
    {"appName", browserrows::kNavigatorText<&Navigator::appName>, nullptr, 0, 0, 0, 0},
    {"appVersion", browserrows::kNavigatorText<&Navigator::appVersion>, nullptr, 0, 0, 0, 0},
    {"appMinorVersion", browserrows::kNavigatorText<&Navigator::appVersion>, nullptr, 0, 0, 0, 0},
    {"systemLanguage", browserrows::kNavigatorText<&Navigator::language>, nullptr, 0, 0, 0, 0},
    {"userLanguage", browserrows::kNavigatorText<&Navigator::language>, nullptr, 0, 0, 0, 0},
    {"browserLanguage", browserrows::kNavigatorText<&Navigator::language>, nullptr, 0, 0, 0, 0},
    {"userAgent", browserrows::kNavigatorText<&Navigator::userAgent>, nullptr, 0, 0, 0, 0},
    {"platform", browserrows::kNavigatorText<&Navigator::platform>, nullptr, 0, 0, 0, 0},
    {"plugins", V8NavigatorCustom::pluginsAttrGetter, nullptr, 0, 0, 0, 0},
    {"mimeTypes", V8NavigatorCustom::mimeTypesAttrGetter, nullptr, 0, 0, 0, 0},
    {"product", browserrows::kNavigatorText<&Navigator::product>, nullptr, 0, 0, 0, 0},
    {"productSub", browserrows::kNavigatorText<&Navigator::productSub>, nullptr, 0, 0, 0, 0},
    {"vendor", browserrows::kNavigatorText<&Navigator::vendor>, nullptr, 0, 0, 0, 0},
    {"vendorSub", browserrows::kEmpty, nullptr, 0, 0, 0, 0},
    {"cookieEnabled", fixedValueGetter<FixedValue::trueValue>, nullptr, 0, 0, 0, 0},
    {"onLine", fixedValueGetter<FixedValue::falseValue>, nullptr, 0, 0, 0, 0},
};
// Both methods answer with a constant and ignore their arguments. The rows stop after the fourth
// field and leave the fifth at its default; kLocationMethods sets it to 1 to put its methods on
// the instance.
inline constexpr MethodRow kNavigatorMethods[] = {
    {"javaEnabled", fixedResultMethod<FixedValue::trueValue>, kDontDelete, {}},
    {"taintEnabled", fixedResultMethod<FixedValue::falseValue>, kDontDelete, {}},
};

// The name and the value come from the same kScreen entry, so the two indexes in a row have to
// agree: kScreen[3].name goes with screenValueGetter<3>. A further kScreen entry stays invisible
// to scripts until it gets a row here and the count of 8 below is raised.
inline constexpr AttributeRow kScreenAttributes[] = {
    {BrowserIdentity::kScreen[0].name, browserrows::screenValueGetter<0>, nullptr, 0, 0, 0, 0},
    {BrowserIdentity::kScreen[1].name, browserrows::screenValueGetter<1>, nullptr, 0, 0, 0, 0},
    {BrowserIdentity::kScreen[2].name, browserrows::screenValueGetter<2>, nullptr, 0, 0, 0, 0},
    {BrowserIdentity::kScreen[3].name, browserrows::screenValueGetter<3>, nullptr, 0, 0, 0, 0},
    {BrowserIdentity::kScreen[4].name, browserrows::screenValueGetter<4>, nullptr, 0, 0, 0, 0},
    {BrowserIdentity::kScreen[5].name, browserrows::screenValueGetter<5>, nullptr, 0, 0, 0, 0},
    {BrowserIdentity::kScreen[6].name, browserrows::screenValueGetter<6>, nullptr, 0, 0, 0, 0},
    {BrowserIdentity::kScreen[7].name, browserrows::screenValueGetter<7>, nullptr, 0, 0, 0, 0},
};

// length on the instance; the three methods as accessors on the prototype, readable across the
// frame check.
inline constexpr AttributeRow kHistoryAttributes[] = {
    {"length", fixedValueGetter<FixedValue::zero>, nullptr, 0, 0, 0, 0},
    {"back", V8HistoryCustom::backAttrGetter, nullptr, 0, kAllCanRead, kReadOnly | kDontDelete, 1},
    {"forward", V8HistoryCustom::forwardAttrGetter, nullptr, 0, kAllCanRead, kReadOnly | kDontDelete, 1},
    {"go", V8HistoryCustom::goAttrGetter, nullptr, 0, kAllCanRead, kReadOnly | kDontDelete, 1},
};

// The three texts are read from the native MimeType. enabledPlugin is a fixed null, so a script
// cannot get from a MIME type back to its plug-in, although Plugin's item method leads the other
// way.
inline constexpr AttributeRow kMimeTypeAttributes[] = {
    {"type", browserrows::kText<MimeType, WrapperTypes::MimeType, &MimeType::type>, nullptr, 0, 0, 0, 0},
    {"suffixes", browserrows::kText<MimeType, WrapperTypes::MimeType, &MimeType::suffixes>, nullptr, 0, 0, 0, 0},
    {"description", browserrows::kText<MimeType, WrapperTypes::MimeType, &MimeType::description>, nullptr, 0, 0, 0, 0},
    {"enabledPlugin", fixedValueGetter<FixedValue::null>, nullptr, 0, 0, 0, 0},
};

// Serves the three interfaces with a length of their own: MimeTypeArray, Plugin and PluginArray. P
// is the wrapper type that the holder is checked against, T the class its native pointer is read
// as.
template <typename T, WrapperType P>
void listLengthGetter(v8::Local<v8::Name>, const v8::PropertyCallbackInfo<v8::Value>& info) {
    // Without a native object behind the holder no return value is set, and the script reads
    // undefined instead of a number.
    if (T* list = nativeOfHolder<T>(info.Holder(), P))
        info.GetReturnValue().Set(list->length());
}

// The first argument is the native list class, the second its wrapper type; they have to name the
// same interface.
inline constexpr AttributeRow kMimeTypeArrayAttributes[] = {
    {"length", listLengthGetter<MimeTypeArray, WrapperTypes::MimeTypeArray>, nullptr, 0, 0, 0, 0},
};
// The template arguments are the native list, the list's wrapper type and the wrapper type of the
// items it hands out. The last one differs from the second here, since a MimeTypeArray gives out
// MimeType objects.
inline constexpr MethodRow kMimeTypeArrayMethods[] = {
    {"item", V8NavigatorCustom::itemMethod<MimeTypeArray, WrapperTypes::MimeTypeArray, WrapperTypes::MimeType>, kDontDelete, {}},
    {"namedItem", V8NavigatorCustom::namedItemMethod<MimeTypeArray, WrapperTypes::MimeTypeArray, WrapperTypes::MimeType>, kDontDelete, {}},
};

// A Plugin is an object with texts and also a list, so it has a length row next to its names and
// reuses the getter of the two arrays.
inline constexpr AttributeRow kPluginAttributes[] = {
    {"name", browserrows::kText<Plugin, WrapperTypes::Plugin, &Plugin::name>, nullptr, 0, 0, 0, 0},
    {"filename", browserrows::kText<Plugin, WrapperTypes::Plugin, &Plugin::filename>, nullptr, 0, 0, 0, 0},
    {"description", browserrows::kText<Plugin, WrapperTypes::Plugin, &Plugin::description>, nullptr, 0, 0, 0, 0},
    {"length", listLengthGetter<Plugin, WrapperTypes::Plugin>, nullptr, 0, 0, 0, 0},
};
// The items of a single plug-in are MIME types, so the last argument is MimeType; in
// kPluginArrayMethods it is Plugin.
inline constexpr MethodRow kPluginMethods[] = {
    {"item", V8NavigatorCustom::itemMethod<Plugin, WrapperTypes::Plugin, WrapperTypes::MimeType>, kDontDelete, {}},
    {"namedItem", V8NavigatorCustom::namedItemMethod<Plugin, WrapperTypes::Plugin, WrapperTypes::MimeType>, kDontDelete, {}},
};

// Plugins are counted here, whereas the length of one Plugin counts its MIME types.
inline constexpr AttributeRow kPluginArrayAttributes[] = {
    {"length", listLengthGetter<PluginArray, WrapperTypes::PluginArray>, nullptr, 0, 0, 0, 0},
};
// refresh exists on this list alone, which is why its count below is 3 where the other two lists
// have 2.
inline constexpr MethodRow kPluginArrayMethods[] = {
    {"item", V8NavigatorCustom::itemMethod<PluginArray, WrapperTypes::PluginArray, WrapperTypes::Plugin>, kDontDelete, {}},
    {"namedItem", V8NavigatorCustom::namedItemMethod<PluginArray, WrapperTypes::PluginArray, WrapperTypes::Plugin>, kDontDelete, {}},
    {"refresh", V8NavigatorCustom::refreshMethod, kDontDelete, {}},
};

// Taking the array by reference lets N be deduced from its type, so the count is a compile-time
// constant; a pointer would not match and fails to compile.
template <typename Row, size_t N>
constexpr size_t rowCount(const Row (&)[N]) {
    return N;
}
// The expected counts are written by hand on purpose of a check: adding or dropping a row stops
// the build until the number here is changed with it.
static_assert(rowCount(kLocationAttributes) == 8 && rowCount(kLocationMethods) == 5, "Location rows");
static_assert(rowCount(kNavigatorAttributes) == 17 && rowCount(kNavigatorMethods) == 2, "Navigator rows");
static_assert(rowCount(kScreenAttributes) == 8, "Screen rows");
// The methods back, forward and go count as attributes here, because their rows are accessors that
// hand out the functions.
static_assert(rowCount(kHistoryAttributes) == 4, "History: one instance accessor and three method accessors");
static_assert(rowCount(kMimeTypeAttributes) == 4, "MimeType rows");
static_assert(rowCount(kMimeTypeArrayAttributes) == 1 && rowCount(kMimeTypeArrayMethods) == 2, "MimeTypeArray rows");
static_assert(rowCount(kPluginAttributes) == 4 && rowCount(kPluginMethods) == 2, "Plugin rows");
static_assert(rowCount(kPluginArrayAttributes) == 1 && rowCount(kPluginArrayMethods) == 3, "PluginArray rows");

// Bundles the tables of one interface. The second field holds the attributes, the third the
// methods and the fourth the constants, which none of the interfaces in this header has.
inline constexpr InterfaceMembers kLocationMembers = {nullptr, kLocationAttributes, kLocationMethods, {}};
inline constexpr InterfaceMembers kNavigatorMembers = {nullptr, kNavigatorAttributes, kNavigatorMethods, {}};
inline constexpr InterfaceMembers kScreenMembers = {nullptr, kScreenAttributes, {}, {}};
// The method field stays empty although scripts can call back, forward and go: those come through
// the attribute table.
inline constexpr InterfaceMembers kHistoryMembers = {nullptr, kHistoryAttributes, {}, {}};
inline constexpr InterfaceMembers kMimeTypeMembers = {nullptr, kMimeTypeAttributes, {}, {}};
inline constexpr InterfaceMembers kMimeTypeArrayMembers = {nullptr, kMimeTypeArrayAttributes, kMimeTypeArrayMethods, {}};
inline constexpr InterfaceMembers kPluginMembers = {nullptr, kPluginAttributes, kPluginMethods, {}};
// Each bundle refers to the rows above by name, so a new row in an existing table needs no change
// here, while a new table does.
inline constexpr InterfaceMembers kPluginArrayMembers = {nullptr, kPluginArrayAttributes, kPluginArrayMethods, {}};

}  // namespace WebCore
