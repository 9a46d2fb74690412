// The rows of the CSS object model's interfaces: rules of every kind, rule lists, sheets and their
// list, media lists, style declarations, values and variables declarations, in declaration order.
#pragma once

#include "WebCore/bindings/v8/CSSBindingAdapters.h"
#include "WebCore/bindings/v8/CSSObjectWrapping.h"
#include "WebCore/bindings/v8/V8NodeRows.h"
#include "WebCore/bindings/v8/V8DOMWrapper.h"
#include "WebCore/bindings/v8/WrapperDescriptor.h"
#include "WebCore/bindings/v8/custom/V8CSSCustom.h"
#include "WebCore/bindings/v8/custom/V8CollectionInterceptors.h"
#include "css/CSSMutableStyleDeclaration.h"

namespace WebCore {

namespace cssrows {
using noderows::method;
using noderows::row;

// The setter for attributes that take an assignment without passing it to the native object. Rows
// that omit it pass only a getter to row().
constexpr auto kDropped = ignoringStringSetter;
// Chooses what a script sees when the native String is null: with kOrNull it gets null, with
// kOrEmpty an empty string. The style declaration uses both, kOrNull for cssText and kOrEmpty for
// color, so the choice belongs to the row and not to the interface.
constexpr NullStringAs kOrNull = NullStringAs::null;
constexpr NullStringAs kOrEmpty = NullStringAs::emptyString;
// Rules, sheets and values go through a conversion function for the whole family, where the wrapAs
// converters below name one fixed wrapper type.
constexpr auto kRule = convertCSSRuleToV8Object;
constexpr auto kSheet = convertStyleSheetToV8Object;
constexpr auto kValue = convertCSSValueToV8Object;
// wrapAs pairs a wrapper type with the native class it stands for; the two have to match, as the
// converter is used wherever that class is returned.
constexpr auto kDeclaration = wrapAs<WrapperTypes::CSSStyleDeclaration, CSSStyleDeclaration>;
constexpr auto kMedia = wrapAs<WrapperTypes::MediaList, MediaList>;
constexpr auto kRuleList = wrapAs<WrapperTypes::CSSRuleList, CSSRuleList>;
// Gives toV8 one fixed signature for Node, so that it can be passed as a template argument;
// ownerNode of a style sheet uses it.
inline v8::Local<v8::Value> nodeWrapper(v8::Isolate* isolate, Node* node) { return toV8(isolate, node); }

// The parent when it is a rule (a sheet's owner rule).
inline CSSRule* parentRuleOf(const StyleBase& object) { return static_cast<CSSRule*>(object.parentRule()); }
// cssWrapperGetter has no place for an extra argument, so each value of the flag gets a function
// of its own. This one keeps the charset rules and backs the cssRules attribute.
inline CountedPtr<CSSRuleList> sheetRules(CSSStyleSheet& sheet) { return sheet.cssRules(false); }
// Backs the rules attribute. Positions can differ from cssRules: with one charset rule at the
// front, the rule at index 1 there is at index 0 here.
inline CountedPtr<CSSRuleList> sheetRulesWithoutCharsets(CSSStyleSheet& sheet) { return sheet.cssRules(true); }
// The setter behind disabled. It joins two calls because cssBooleanSetter takes a single function.
inline void setDisabledAndNotify(StyleSheet& sheet, bool disabled) {
    sheet.setDisabled(disabled);
    // Has to come after setDisabled, since code reacting to the change would otherwise still find
    // the old state. It also runs when the value stays the same.
    sheet.styleSheetChanged();
}
// Name must point to an array with static storage, because a string literal cannot be a template
// argument; that is why the property names below are named arrays.
template <const char* Name>
String keptTextProperty(const CSSStyleDeclaration& declaration) { return declaration.getCssTextProperty(String(Name)); }
// These are CSS names, not script names: reading style.fontFamily asks the declaration for
// "font-family". The three attributes are read through keptTextProperty, and assignments to them
// go to kDropped.
inline constexpr char kColor[] = "color";
inline constexpr char kFontFamily[] = "font-family";
inline constexpr char kDisplay[] = "display";
// Has the shape of an ordinary getter function but returns null for each rule. T only decides the
// pointer type, so that it fits the converter given beside it.
template <typename T>
T* noObject(const CSSRule&) { return nullptr; }
// Stands in for a native setter: setVariable still converts its two string arguments, then leaves
// the declaration as it was and returns undefined.
inline void dropVariable(CSSVariablesDeclaration&, const String&, const String&) {}

// The by-name forms of the declaration's operations.
typedef CSSStyleDeclaration Declaration;
// The address of an overloaded member has no single type that a template argument could be deduced
// from. The casts in this group pick the form that takes the property name as a String; if that
// signature changes in CSSStyleDeclaration, the cast stops compiling.
constexpr auto kPropertyValue = static_cast<String (Declaration::*)(const String&) const>(&Declaration::getPropertyValue);
constexpr auto kPropertyCSSValue =
    static_cast<CountedPtr<CSSValue> (Declaration::*)(const String&) const>(&Declaration::getPropertyCSSValue);
// The ExceptionCode parameter has no counterpart among the argument converters of the method row:
// the script passes only the name, and the call adapter has to supply the rest.
constexpr auto kRemoveProperty = static_cast<String (Declaration::*)(const String&, ExceptionCode&)>(&Declaration::removeProperty);
constexpr auto kPropertyPriority = static_cast<String (Declaration::*)(const String&) const>(&Declaration::getPropertyPriority);
// The three strings are the property name, the value and the priority, in the order of the
// converters in the setProperty row.
constexpr auto kSetProperty =
    static_cast<void (Declaration::*)(const String&, const String&, const String&, ExceptionCode&)>(&Declaration::setProperty);
constexpr auto kPropertyShorthand = static_cast<String (Declaration::*)(const String&) const>(&Declaration::getPropertyShorthand);
constexpr auto kPropertyImplicit = static_cast<bool (Declaration::*)(const String&) const>(&Declaration::isPropertyImplicit);
}  // namespace cssrows

// CSSRule and the interfaces of its kinds.
inline constexpr AttributeRow kCSSRuleAttributes[] = {
    cssrows::row("type", cssPlainGetter<CSSRule, &CSSRule::type>),
    cssrows::row("cssText", cssStringGetter<CSSRule, &CSSRule::cssText, cssrows::kOrNull>, cssrows::kDropped),
    cssrows::row("parentStyleSheet", cssWrapperGetter<CSSRule, &CSSRule::parentStyleSheet, cssrows::kSheet>),
    cssrows::row("parentRule", cssWrapperGetter<CSSRule, cssrows::parentRuleOf, cssrows::kRule>),
};
// The type attribute passes on the number from CSSRule::type, so these values have to equal what
// that function returns: a rule whose type is 4 is the one a script compares with MEDIA_RULE.
// VARIABLES_RULE keeps its number although no rule has that kind.
inline constexpr ConstantRow kCSSRuleConstants[] = {
    {"UNKNOWN_RULE", 0},   {"STYLE_RULE", 1},     {"CHARSET_RULE", 2},          {"IMPORT_RULE", 3},
    {"MEDIA_RULE", 4},     {"FONT_FACE_RULE", 5}, {"PAGE_RULE", 6},             {"VARIABLES_RULE", 7},
    {"WEBKIT_KEYFRAMES_RULE", 8}, {"WEBKIT_KEYFRAME_RULE", 9},
};
// The one writable text among the rule kinds: an assignment reaches setEncoding, whereas cssText
// and selectorText drop theirs.
inline constexpr AttributeRow kCSSCharsetRuleAttributes[] = {
    cssrows::row("encoding", cssStringGetter<CSSCharsetRule, &CSSCharsetRule::encoding, cssrows::kOrNull>,
                 cssStoredStringSetter<CSSCharsetRule, &CSSCharsetRule::setEncoding>),
};
// The script name style stands for the native declaration(), as it does for page rules; the result
// is a style declaration object and not a text.
inline constexpr AttributeRow kCSSFontFaceRuleAttributes[] = {
    cssrows::row("style", cssWrapperGetter<CSSFontFaceRule, &CSSFontFaceRule::declaration, cssrows::kDeclaration>),
};
// Getters only, so a script cannot point an import at another address through href. The media list
// and the imported sheet come out as wrapped objects.
inline constexpr AttributeRow kCSSImportRuleAttributes[] = {
    cssrows::row("href", cssStringGetter<CSSImportRule, &CSSImportRule::href, cssrows::kOrNull>),
    cssrows::row("media", cssWrapperGetter<CSSImportRule, &CSSImportRule::media, cssrows::kMedia>),
    cssrows::row("styleSheet", cssWrapperGetter<CSSImportRule, &CSSImportRule::styleSheet, cssrows::kSheet>),
};
// The nested rules come out as a CSSRuleList, the same interface that a sheet's cssRules uses.
inline constexpr AttributeRow kCSSMediaRuleAttributes[] = {
    cssrows::row("media", cssWrapperGetter<CSSMediaRule, &CSSMediaRule::media, cssrows::kMedia>),
    cssrows::row("cssRules", cssWrapperGetter<CSSMediaRule, &CSSMediaRule::cssRules, cssrows::kRuleList>),
};
// The cssMethod arguments are the native class, its member, the conversion of the result and then
// one converter for each script argument in order. insertRule thus takes a text and an index and
// returns an integer; deleteRule takes an index and returns undefined.
inline constexpr MethodRow kCSSMediaRuleMethods[] = {
    cssrows::method("insertRule", cssMethod<CSSMediaRule, &CSSMediaRule::insertRule, IntegerResult, StringArgument, IndexArgument>),
    cssrows::method("deleteRule", cssMethod<CSSMediaRule, &CSSMediaRule::deleteRule, UndefinedResult, IndexArgument>),
};
// The getters are bound to CSSStyleRule, so the native object behind a page rule's wrapper has to
// be a CSSStyleRule too.
inline constexpr AttributeRow kCSSPageRuleAttributes[] = {
    cssrows::row("selectorText", cssStringGetter<CSSStyleRule, &CSSStyleRule::selectorText, cssrows::kOrNull>, cssrows::kDropped),
    cssrows::row("style", cssWrapperGetter<CSSStyleRule, &CSSStyleRule::declaration, cssrows::kDeclaration>),
};
// The same two names as on a page rule, but read through callbacks written for V8CSSStyleRule; a
// change to the generic getters does not reach them.
inline constexpr AttributeRow kCSSStyleRuleAttributes[] = {
    cssrows::row("selectorText", V8CSSStyleRule::selectorTextAttrGetter, cssrows::kDropped),
    cssrows::row("style", V8CSSStyleRule::styleAttrGetter),
};
// No rule of the object model is a variables rule: a rule's members of that kind answer null.
inline constexpr AttributeRow kCSSVariablesRuleAttributes[] = {
    cssrows::row("media", cssWrapperGetter<CSSRule, cssrows::noObject<MediaList>, cssrows::kMedia>),
    cssrows::row("variables", cssWrapperGetter<CSSRule, cssrows::noObject<CSSVariablesDeclaration>,
                                               wrapAs<WrapperTypes::CSSVariablesDeclaration, CSSVariablesDeclaration>>),
};

// Rule lists, sheets, sheet lists and media lists.
// The lists whose items are wrappers: length and item.
template <typename List>
inline constexpr AttributeRow kListAttributes[] = {cssrows::row("length", cssPlainGetter<List, &List::length>)};
// One table for each pair of list and converter, so CSSRuleList, StyleSheetList and CSSValueList
// share this definition. Convert has to accept what List::item returns: kRule goes with
// CSSRuleList, kSheet with StyleSheetList and kValue with CSSValueList.
template <typename List, auto Convert>
inline constexpr MethodRow kListMethods[] = {
    cssrows::method("item", cssMethod<List, &List::item, WrapperResult<Convert>, IndexArgument>),
};
// disabled is the only attribute here with a setter, and it goes through setDisabledAndNotify so
// that a change is announced. The texts use kOrNull: a sheet whose href is a null String gives
// null and not an empty string.
inline constexpr AttributeRow kStyleSheetAttributes[] = {
    cssrows::row("type", cssStringGetter<StyleSheet, &StyleSheet::type, cssrows::kOrNull>),
    cssrows::row("disabled", cssPlainGetter<StyleSheet, &StyleSheet::disabled, bool>,
                 cssBooleanSetter<StyleSheet, cssrows::setDisabledAndNotify>),
    cssrows::row("ownerNode", cssWrapperGetter<StyleSheet, &StyleSheet::ownerNode, cssrows::nodeWrapper>),
    cssrows::row("parentStyleSheet", cssWrapperGetter<StyleSheet, &StyleSheet::parentStyleSheet, cssrows::kSheet>),
    cssrows::row("href", cssStringGetter<StyleSheet, &StyleSheet::href, cssrows::kOrNull>),
    cssrows::row("title", cssStringGetter<StyleSheet, &StyleSheet::title, cssrows::kOrNull>),
    cssrows::row("media", cssWrapperGetter<StyleSheet, &StyleSheet::media, cssrows::kMedia>),
};
// ownerRule is found through the parent, with the helper that also serves parentRule of the
// declarations. cssRules and rules differ only in the flag passed to the native function.
inline constexpr AttributeRow kCSSStyleSheetAttributes[] = {
    cssrows::row("ownerRule", cssWrapperGetter<CSSStyleSheet, cssrows::parentRuleOf, cssrows::kRule>),
    cssrows::row("cssRules", cssWrapperGetter<CSSStyleSheet, cssrows::sheetRules, cssrows::kRuleList>),
    cssrows::row("rules", cssWrapperGetter<CSSStyleSheet, cssrows::sheetRulesWithoutCharsets, cssrows::kRuleList>),
};
// removeRule is a second name for the native deleteRule, so the two act alike and take the same
// index. addRule has a callback of its own instead of the generic adapter used by the other three.
inline constexpr MethodRow kCSSStyleSheetMethods[] = {
    cssrows::method("insertRule", cssMethod<CSSStyleSheet, &CSSStyleSheet::insertRule, IntegerResult, StringArgument, IndexArgument>),
    cssrows::method("deleteRule", cssMethod<CSSStyleSheet, &CSSStyleSheet::deleteRule, UndefinedResult, IndexArgument>),
    cssrows::method("addRule", V8CSSStyleSheet::addRuleCallback),
    cssrows::method("removeRule", cssMethod<CSSStyleSheet, &CSSStyleSheet::deleteRule, UndefinedResult, IndexArgument>),
};
// Assigning mediaText hands the whole text to setMediaText, while length has no setter and follows
// from the list.
inline constexpr AttributeRow kMediaListAttributes[] = {
    cssrows::row("mediaText", cssStringGetter<MediaList, &MediaList::mediaText, cssrows::kOrNull>,
                 cssCodeStringSetter<MediaList, &MediaList::setMediaText>),
    cssrows::row("length", cssPlainGetter<MediaList, &MediaList::length>),
};
// The items are texts and not wrapped objects, so item uses StringResult, and the shared
// kListMethods table, which wraps its results, does not fit. The other two methods address a
// medium by its text and return undefined.
inline constexpr MethodRow kMediaListMethods[] = {
    cssrows::method("item", cssMethod<MediaList, &MediaList::item, StringResult<cssrows::kOrNull>, IndexArgument>),
    cssrows::method("deleteMedium", cssMethod<MediaList, &MediaList::deleteMedium, UndefinedResult, StringArgument>),
    cssrows::method("appendMedium", cssMethod<MediaList, &MediaList::appendMedium, UndefinedResult, StringArgument>),
};

// Style declarations; the script property names are its named access (V8CSSCustom.h).
inline constexpr AttributeRow kCSSStyleDeclarationAttributes[] = {
    cssrows::row("cssText", cssStringGetter<CSSStyleDeclaration, &CSSStyleDeclaration::cssText, cssrows::kOrNull>,
                 cssCodeStringSetter<CSSStyleDeclaration, &CSSStyleDeclaration::setCssText>),
    cssrows::row("color", cssStringGetter<CSSStyleDeclaration, cssrows::keptTextProperty<cssrows::kColor>, cssrows::kOrEmpty>,
                 cssrows::kDropped),
    cssrows::row("fontFamily",
                 cssStringGetter<CSSStyleDeclaration, cssrows::keptTextProperty<cssrows::kFontFamily>, cssrows::kOrEmpty>,
                 cssrows::kDropped),
    cssrows::row("display", cssStringGetter<CSSStyleDeclaration, cssrows::keptTextProperty<cssrows::kDisplay>, cssrows::kOrEmpty>,
                 cssrows::kDropped),
    cssrows::row("length", cssPlainGetter<CSSStyleDeclaration, &CSSStyleDeclaration::length>),
    cssrows::row("parentRule", cssWrapperGetter<CSSStyleDeclaration, cssrows::parentRuleOf, cssrows::kRule>),
};
// setProperty is the row with mixed converters: the value goes through NullCheckedStringArgument,
// while the name and the priority use the plain string converter. getPropertyCSSValue is the only
// method here that gives out an object; the others return texts, a boolean or undefined. The
// overloaded operations use the cast pointers from cssrows, while item has no need of one.
inline constexpr MethodRow kCSSStyleDeclarationMethods[] = {
    cssrows::method("getPropertyValue", cssMethod<CSSStyleDeclaration, cssrows::kPropertyValue, StringResult<cssrows::kOrNull>, StringArgument>),
    cssrows::method("getPropertyCSSValue",
                    cssMethod<CSSStyleDeclaration, cssrows::kPropertyCSSValue, WrapperResult<cssrows::kValue>, StringArgument>),
    cssrows::method("removeProperty", cssMethod<CSSStyleDeclaration, cssrows::kRemoveProperty, StringResult<cssrows::kOrNull>, StringArgument>),
    cssrows::method("getPropertyPriority",
                    cssMethod<CSSStyleDeclaration, cssrows::kPropertyPriority, StringResult<cssrows::kOrNull>, StringArgument>),
    cssrows::method("setProperty", cssMethod<CSSStyleDeclaration, cssrows::kSetProperty, UndefinedResult, StringArgument,
                                             NullCheckedStringArgument, StringArgument>),
    cssrows::method("item", cssMethod<CSSStyleDeclaration, &CSSStyleDeclaration::item, StringResult<cssrows::kOrNull>, IndexArgument>),
    cssrows::method("getPropertyShorthand",
                    cssMethod<CSSStyleDeclaration, cssrows::kPropertyShorthand, StringResult<cssrows::kOrNull>, StringArgument>),
    cssrows::method("isPropertyImplicit", cssMethod<CSSStyleDeclaration, cssrows::kPropertyImplicit, BooleanResult, StringArgument>),
};

// Values and variables declarations.
inline constexpr AttributeRow kCSSValueAttributes[] = {
    cssrows::row("cssText", cssStringGetter<CSSValue, &CSSValue::cssText, cssrows::kOrNull>, cssrows::kDropped),
    cssrows::row("cssValueType", cssPlainGetter<CSSValue, &CSSValue::cssValueType>),
};
// Matched by scripts against cssValueType, which passes on the native number; a value answering 2
// is the one that equals CSS_VALUE_LIST.
inline constexpr ConstantRow kCSSValueConstants[] = {
    {"CSS_INHERIT", 0},
    {"CSS_PRIMITIVE_VALUE", 1},
    {"CSS_VALUE_LIST", 2},
    {"CSS_CUSTOM", 3},
};
// Texts fall back to an empty string here, where the style declaration's cssText gives null.
// Assigning cssText has no effect on the declaration.
inline constexpr AttributeRow kCSSVariablesDeclarationAttributes[] = {
    cssrows::row("cssText", cssStringGetter<CSSVariablesDeclaration, &CSSVariablesDeclaration::cssText, cssrows::kOrEmpty>,
                 cssrows::kDropped),
    cssrows::row("length", cssPlainGetter<CSSVariablesDeclaration, &CSSVariablesDeclaration::length>),
    cssrows::row("parentRule", cssWrapperGetter<CSSVariablesDeclaration, cssrows::parentRuleOf, cssrows::kRule>),
};
// Only setVariable avoids the native object, through dropVariable; removeVariable and the two
// readers call the declaration's own members. A null String from them reaches the script as an
// empty string.
inline constexpr MethodRow kCSSVariablesDeclarationMethods[] = {
    cssrows::method("getVariableValue",
                    cssMethod<CSSVariablesDeclaration, &CSSVariablesDeclaration::getVariableValue, StringResult<cssrows::kOrEmpty>, StringArgument>),
    cssrows::method("removeVariable",
                    cssMethod<CSSVariablesDeclaration, &CSSVariablesDeclaration::removeVariable, StringResult<cssrows::kOrEmpty>, StringArgument>),
    cssrows::method("setVariable", cssMethod<CSSVariablesDeclaration, cssrows::dropVariable, UndefinedResult, StringArgument, StringArgument>),
    cssrows::method("item", cssMethod<CSSVariablesDeclaration, &CSSVariablesDeclaration::item, StringResult<cssrows::kOrEmpty>, IndexArgument>),
};

// Deduces N from the array type, so the counts below are known at compile time.
template <typename Row, size_t N>
constexpr size_t countOf(const Row (&)[N]) { return N; }
// These checks stop the build when a row is added or lost without the number being changed along
// with it.
static_assert(countOf(kCSSRuleAttributes) == 4 && countOf(kCSSRuleConstants) == 10, "CSSRule rows");
static_assert(countOf(kCSSCharsetRuleAttributes) == 1 && countOf(kCSSFontFaceRuleAttributes) == 1 &&
                  countOf(kCSSImportRuleAttributes) == 3 && countOf(kCSSMediaRuleAttributes) == 2 &&
                  countOf(kCSSMediaRuleMethods) == 2 && countOf(kCSSPageRuleAttributes) == 2 &&
                  countOf(kCSSStyleRuleAttributes) == 2 && countOf(kCSSVariablesRuleAttributes) == 2,
              "rule kinds' rows");
// Checked for CSSRuleList only: the other two lists come from the same templates, so their counts
// are the same.
static_assert(countOf(kListAttributes<CSSRuleList>) == 1 && countOf(kListMethods<CSSRuleList, cssrows::kRule>) == 1,
              "CSSRuleList, StyleSheetList and CSSValueList rows");
static_assert(countOf(kStyleSheetAttributes) == 7, "StyleSheet rows");
static_assert(countOf(kCSSStyleSheetAttributes) == 3 && countOf(kCSSStyleSheetMethods) == 4, "CSSStyleSheet rows");
static_assert(countOf(kMediaListAttributes) == 2 && countOf(kMediaListMethods) == 3, "MediaList rows");
// The six attributes include the three kept names color, fontFamily and display; the remaining
// property names are not rows and do not count here.
static_assert(countOf(kCSSStyleDeclarationAttributes) == 6 && countOf(kCSSStyleDeclarationMethods) == 8,
              "CSSStyleDeclaration rows");
static_assert(countOf(kCSSValueAttributes) == 2 && countOf(kCSSValueConstants) == 4, "CSSValue rows");
static_assert(countOf(kCSSVariablesDeclarationAttributes) == 3 && countOf(kCSSVariablesDeclarationMethods) == 4,
              "CSSVariablesDeclaration rows");

// The fields after the first are the attribute, method and constant rows, with {} where an
// interface has none. The constants of the rule kinds are listed once, here.
inline constexpr InterfaceMembers kCSSRuleMembers = {nullptr, kCSSRuleAttributes, {}, kCSSRuleConstants};
// The bundle of a rule kind holds just what that kind adds: type, cssText and the two parents are
// rows of kCSSRuleMembers alone.
inline constexpr InterfaceMembers kCSSCharsetRuleMembers = {nullptr, kCSSCharsetRuleAttributes, {}, {}};
inline constexpr InterfaceMembers kCSSFontFaceRuleMembers = {nullptr, kCSSFontFaceRuleAttributes, {}, {}};
inline constexpr InterfaceMembers kCSSImportRuleMembers = {nullptr, kCSSImportRuleAttributes, {}, {}};
inline constexpr InterfaceMembers kCSSMediaRuleMembers = {nullptr, kCSSMediaRuleAttributes, kCSSMediaRuleMethods, {}};
inline constexpr InterfaceMembers kCSSPageRuleMembers = {nullptr, kCSSPageRuleAttributes, {}, {}};
inline constexpr InterfaceMembers kCSSStyleRuleMembers = {nullptr, kCSSStyleRuleAttributes, {}, {}};
inline constexpr InterfaceMembers kCSSVariablesRuleMembers = {nullptr, kCSSVariablesRuleAttributes, {}, {}};
// Naming the list class here picks the table made for it; the class has to be the same in both
// template uses.
inline constexpr InterfaceMembers kCSSRuleListMembers = {nullptr, kListAttributes<CSSRuleList>,
                                                         kListMethods<CSSRuleList, cssrows::kRule>, {}};
inline constexpr InterfaceMembers kStyleSheetMembers = {nullptr, kStyleSheetAttributes, {}, {}};
// Holds only the additions of a CSS sheet; type, disabled, href and the like are in
// kStyleSheetMembers.
inline constexpr InterfaceMembers kCSSStyleSheetMembers = {nullptr, kCSSStyleSheetAttributes, kCSSStyleSheetMethods, {}};
inline constexpr InterfaceMembers kStyleSheetListMembers = {nullptr, kListAttributes<StyleSheetList>,
                                                            kListMethods<StyleSheetList, cssrows::kSheet>, {}};
inline constexpr InterfaceMembers kMediaListMembers = {nullptr, kMediaListAttributes, kMediaListMethods, {}};
inline constexpr InterfaceMembers kCSSStyleDeclarationMembers = {nullptr, kCSSStyleDeclarationAttributes,
                                                                 kCSSStyleDeclarationMethods, {}};
// Next to CSSRule, the only interface here with constants.
inline constexpr InterfaceMembers kCSSValueMembers = {nullptr, kCSSValueAttributes, {}, kCSSValueConstants};
// A value list adds length and item; cssText and cssValueType are rows of kCSSValueMembers.
inline constexpr InterfaceMembers kCSSValueListMembers = {nullptr, kListAttributes<CSSValueList>,
                                                          kListMethods<CSSValueList, cssrows::kValue>, {}};
inline constexpr InterfaceMembers kCSSVariablesDeclarationMembers = {nullptr, kCSSVariablesDeclarationAttributes,
                                                                     kCSSVariablesDeclarationMethods, {}};

// The array-like access of the lists, and the declaration's script property names.
template <typename List, WrapperType Type, WrapperType ItemType, auto Convert>
constexpr TemplateAddition cssItemListAddition() {
    // The named part is empty, so this addition offers access by index and not by name. An index
    // is answered by cssItemGetter, which wraps the item with Convert, and the enumerator lists
    // the indexes; CSSHolderKind tells it how the list is held by its wrapper.
    return {Type, false, false, {nullptr, nullptr, nullptr, 0},
            {cssItemGetter<List, Convert>, nullptr, collectionIndexedPropertyEnumerator<List, CSSHolderKind<List>::pointerType>, ItemType},
            nullptr, {}};
}
// The named handlers are a parameter because the two string lists differ there: the style
// declaration has them, the variables declaration does not.
template <typename List, WrapperType Type>
constexpr TemplateAddition cssStringListAddition(NamedHandlerRow named) {
    // The items are texts, so no converter is needed and the item type is 0, where the object
    // lists name a wrapper type.
    return {Type, false, false, named,
            {cssStringItemGetter<List>, nullptr, collectionIndexedPropertyEnumerator<List, CSSHolderKind<List>::pointerType>, 0},
            nullptr, {}};
}
// The list's wrapper type, the item's wrapper type and the converter have to belong together; the
// converter is the one its item method uses, so list[0] and list.item(0) convert a rule the same
// way.
inline constexpr TemplateAddition kCSSRuleListAddition =
    cssItemListAddition<CSSRuleList, WrapperTypes::CSSRuleList, WrapperTypes::CSSRule, cssrows::kRule>();
// Access by name goes to the two V8CSSStyleDeclaration callbacks for reading and writing, while an
// index such as style[0] is answered as a text by the shared string getter.
inline constexpr TemplateAddition kCSSStyleDeclarationAddition = cssStringListAddition<CSSStyleDeclaration, WrapperTypes::CSSStyleDeclaration>(
    {V8CSSStyleDeclaration::namedPropertyGetter, V8CSSStyleDeclaration::namedPropertySetter, nullptr, 0});
inline constexpr TemplateAddition kCSSValueListAddition =
    cssItemListAddition<CSSValueList, WrapperTypes::CSSValueList, WrapperTypes::CSSValue, cssrows::kValue>();
// With null named handlers a variable cannot be read as a property through this addition; scripts
// use getVariableValue, or an index for the items.
inline constexpr TemplateAddition kCSSVariablesDeclarationAddition =
    cssStringListAddition<CSSVariablesDeclaration, WrapperTypes::CSSVariablesDeclaration>({nullptr, nullptr, nullptr, 0});
// Gives its items the type StyleSheet and uses the kSheet converter, as the item method of the
// list does.
inline constexpr TemplateAddition kStyleSheetListAddition =
    cssItemListAddition<StyleSheetList, WrapperTypes::StyleSheetList, WrapperTypes::StyleSheet, cssrows::kSheet>();

}  // namespace WebCore
