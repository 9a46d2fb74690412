%{
// The CSS grammar: one LALR(1) grammar for whole sheets and the internal start forms.
#include "css/CSSParser.h"

#include <cstdio>

#include "css/CSSMediaRule.h"
#include "css/CSSNames.h"
#include "css/CSSPrimitiveValue.h"
#include "css/CSSRuleList.h"
#include "css/CSSSelector.h"
#include "css/CSSSelectorList.h"
#include "css/CSSStyleSheet.h"
#include "css/MediaList.h"
#include "dom/Document.h"
%}

%code requires {
#include <memory>
#include <vector>

#include "css/CSSParserValues.h"

class CSSParser;
class CSSRule;
class CSSRuleList;
class CSSSelector;
class MediaList;

typedef std::vector<std::unique_ptr<CSSSelector>> CSSSelectorVector;

union CSSGrammarValue {
    bool boolean;
    char character;
    int integer;
    double number;
    CSSParserString string;
    CSSRule* rule;
    CSSRuleList* ruleList;
    // A selector chain; a specifier list also keeps its last selector, so that each specifier
    // is linked without walking the chain.
    struct {
        CSSSelector* selector;
        CSSSelector* chainEnd;
    };
    CSSSelectorVector* selectorList;
    MediaList* mediaList;
    CSSValueTokenList* valueList;
    CSSValueTokenFunction* function;
    CSSValueToken value;
};
}

%code {
int cssyylex(CSSGrammarValue* value, CSSParser* parser);
static void cssyyerror(CSSParser*, const char*) {}

namespace {

InternedString interned(const CSSParserString& text)
{
    return InternedString(text.toString());
}

CSSParserString literal(const char16_t* text, int length)
{
    return CSSParserString { text, length };
}

void setDocumentFlag(CSSParser* parser, void (Document::*set)(bool))
{
    if (Document* document = parser->document())
        (document->*set)(true);
}

bool isHTML(CSSParser* parser)
{
    Document* document = parser->document();
    return document && document->isHTMLDocument();
}

// The last selector of a chain of sub-selectors and relations.
CSSSelector* endOfChain(CSSSelector* selector)
{
    while (selector->tagHistory())
        selector = selector->tagHistory();
    return selector;
}

// The namespace of a prefix in the sheet; without a sheet, the fallback.
InternedString namespaceFor(CSSParser* parser, const InternedString& prefix, const InternedString& fallback)
{
    return parser->m_styleSheet ? parser->m_styleSheet->namespaceForPrefix(prefix) : fallback;
}

// A new selector matching the text as an id or class, lower-cased when not strict.
CSSSelector* nameSelector(CSSParser* parser, CSSSelector::Match match, CSSParserString text)
{
    CSSSelector* selector = parser->createFloatingSelector();
    selector->setMatch(match);
    if (!parser->strict())
        CSSParser::lowerParserString(text);
    selector->setValue(interned(text));
    return selector;
}

// A new pseudo selector of the lower-cased text.
CSSSelector* pseudoSelector(CSSParser* parser, CSSSelector::Match match, CSSParserString text)
{
    CSSSelector* selector = parser->createFloatingSelector();
    selector->setMatch(match);
    CSSParser::lowerParserString(text);
    selector->setValue(interned(text));
    return selector;
}

CSSValueToken numberValue(double number, int unit)
{
    CSSValueToken value = CSSValueToken::empty();
    value.fValue = number;
    value.unit = unit;
    return value;
}

CSSValueToken stringValue(const CSSParserString& text, int unit)
{
    CSSValueToken value = CSSValueToken::empty();
    value.string = text;
    value.unit = unit;
    return value;
}

// Runs the value parser over the list for one property; failures take back what it added.
bool parseDeclarationValue(CSSParser* parser, int propertyID, CSSValueTokenList* list, bool important)
{
    parser->m_valueList = parser->sinkFloatingValueList(list);
    unsigned before = parser->parsedPropertyCount();
    bool parsed = parser->parseValue(propertyID, important);
    if (!parsed)
        parser->rollbackLastProperties(parser->parsedPropertyCount() - before);
    parser->m_valueList.reset();
    return parsed;
}

}  // namespace
}

%define api.pure full
%define api.value.type {CSSGrammarValue}
%parse-param { CSSParser* parser }
%lex-param { CSSParser* parser }
%define api.prefix {cssyy}
// Shift/reduce conflicts, all resolved by shifting; any reduce/reduce conflict fails the build too.
%expect 58

%token END_OF_INPUT 0
%token LOWEST_PREC 258
%token UNIMPORTANT_TOK 259
%token WHITESPACE 260 SGML_CD 261 INCLUDES 262 DASHMATCH 263 BEGINSWITH 264 ENDSWITH 265 CONTAINS 266
%token MEDIA_NOT 267 MEDIA_ONLY 268 MEDIA_AND 269 VARIABLES_FOR 270
%token STRING 271 IDENT 272 NTH 273 HEX 274 IDSEL 275
%token IMPORT_SYM 276 PAGE_SYM 277
%token TOPLEFTCORNER_SYM 278 TOPLEFT_SYM 279 TOPCENTER_SYM 280 TOPRIGHT_SYM 281 TOPRIGHTCORNER_SYM 282
%token BOTTOMLEFTCORNER_SYM 283 BOTTOMLEFT_SYM 284 BOTTOMCENTER_SYM 285 BOTTOMRIGHT_SYM 286
%token BOTTOMRIGHTCORNER_SYM 287 LEFTTOP_SYM 288 LEFTMIDDLE_SYM 289 LEFTBOTTOM_SYM 290 RIGHTTOP_SYM 291
%token RIGHTMIDDLE_SYM 292 RIGHTBOTTOM_SYM 293
%token MEDIA_SYM 294 FONT_FACE_SYM 295 CHARSET_SYM 296 NAMESPACE_SYM 297
%token WEBKIT_RULE_SYM 298 WEBKIT_DECLS_SYM 299 WEBKIT_VALUE_SYM 300 WEBKIT_MEDIAQUERY_SYM 301
%token WEBKIT_SELECTOR_SYM 302 WEBKIT_VARIABLES_SYM 303 WEBKIT_DEFINE_SYM 304
%token WEBKIT_VARIABLES_DECLS_SYM 305 WEBKIT_KEYFRAMES_SYM 306 WEBKIT_KEYFRAME_RULE_SYM 307
%token ATKEYWORD 308 IMPORTANT_SYM 309
%token EMS 310 REMS 311 QEMS 312 EXS 313 PXS 314 CMS 315 MMS 316 INS 317 PTS 318 PCS 319
%token DEGS 320 RADS 321 GRADS 322 TURNS 323 MSECS 324 SECS 325 HERZ 326 KHERZ 327
%token DIMEN 328 PERCENTAGE 329 INTEGER 330 FLOATTOKEN 331
%token NOTFUNCTION 332 URI 333 VARCALL 334 FUNCTION 335 UNICODERANGE 336

%%

stylesheet
    : opt_space opt_charset opt_cdo_cdc top_rule_list
    | internal_rule opt_space
    | internal_decls opt_space
    | internal_value opt_space
    | internal_media_query opt_space
    | internal_selector opt_space
    | internal_variables_decls opt_space
    | internal_keyframe_rule opt_space
    ;

internal_rule
    : WEBKIT_RULE_SYM '{' opt_space accepted_rule opt_space '}' { parser->m_rule = $4.rule; }
    ;

internal_keyframe_rule
    : WEBKIT_KEYFRAME_RULE_SYM '{' opt_space keyframe_rule opt_space '}'
    ;

internal_decls
    : WEBKIT_DECLS_SYM '{' opt_space declaration_list '}'
    ;

internal_variables_decls
    : WEBKIT_VARIABLES_DECLS_SYM '{' opt_space variables_declaration_list '}'
    ;

internal_value
    : WEBKIT_VALUE_SYM '{' opt_space expr '}' {
        if ($4.valueList)
            parseDeclarationValue(parser, parser->m_id, $4.valueList, parser->m_important);
    }
    ;

internal_media_query
    : WEBKIT_MEDIAQUERY_SYM WHITESPACE opt_space media_query '}'
    ;

internal_selector
    : WEBKIT_SELECTOR_SYM '{' opt_space selector_list '}' {
        if ($4.selectorList && parser->m_selectorListForParseSelector)
            parser->m_selectorListForParseSelector->adoptSelectorVector(*$4.selectorList);
    }
    ;

opt_space
    : %empty { $$.integer = 0; }
    | opt_space WHITESPACE
    ;

opt_cdo_cdc
    : %empty { $$.integer = 0; }
    | opt_cdo_cdc SGML_CD
    | opt_cdo_cdc WHITESPACE
    ;

opt_charset
    : %empty { $$.rule = nullptr; }
    | charset_rule
    ;

block_end
    : '}'
    | END_OF_INPUT
    ;

charset_rule
    : CHARSET_SYM opt_space STRING opt_space ';' {
        $$.rule = parser->createCharsetRule($3.string);
        if ($$.rule && parser->m_styleSheet)
            parser->m_styleSheet->append($$.rule);
    }
    | CHARSET_SYM error invalid_block { $$.rule = nullptr; }
    | CHARSET_SYM error ';' { $$.rule = nullptr; }
    ;

top_rule_list
    : %empty { $$.integer = 0; }
    | top_rule_list top_rule opt_cdo_cdc {
        if ($2.rule && parser->m_styleSheet)
            parser->m_styleSheet->append($2.rule);
    }
    ;

top_rule
    : accepted_rule { parser->m_hadSyntacticallyValidCSSRule = true; }
    | invalid_rule
    | invalid_at_rule
    ;

accepted_rule
    : ruleset
    | media
    | page
    | font_face
    | keyframes
    | namespace_rule
    | import
    | variables_rule
    ;

nested_rule_list
    : %empty { $$.ruleList = nullptr; }
    | nested_rule_list nested_rule opt_cdo_cdc {
        $$ = $1;
        if ($2.rule) {
            if (!$$.ruleList)
                $$.ruleList = parser->createRuleList();
            $$.ruleList->append($2.rule);
        }
    }
    ;

nested_rule
    : ruleset
    | page
    | font_face
    | keyframes
    | invalid_rule
    | invalid_at_rule
    | namespace_rule
    | import
    | variables_rule
    | media
    ;

import
    : IMPORT_SYM opt_space import_target opt_space opt_media_query_list ';' {
        $$.rule = parser->createImportRule($3.string, $5.mediaList);
    }
    | IMPORT_SYM opt_space import_target opt_space opt_media_query_list invalid_block { $$.rule = nullptr; }
    | IMPORT_SYM error ';' { $$.rule = nullptr; }
    | IMPORT_SYM error invalid_block { $$.rule = nullptr; }
    ;

import_target
    : STRING
    | URI
    ;

namespace_rule
    : NAMESPACE_SYM opt_space opt_namespace_prefix import_target opt_space ';' {
        parser->addNamespace($3.string, $4.string);
        $$.rule = nullptr;
    }
    | NAMESPACE_SYM opt_space opt_namespace_prefix import_target opt_space invalid_block { $$.rule = nullptr; }
    | NAMESPACE_SYM error invalid_block { $$.rule = nullptr; }
    | NAMESPACE_SYM error ';' { $$.rule = nullptr; }
    ;

opt_namespace_prefix
    : %empty { $$.string = CSSParserString { nullptr, 0 }; }
    | IDENT opt_space
    ;

media
    : MEDIA_SYM opt_space media_query_list '{' opt_space nested_rule_list block_save {
        $$.rule = parser->createMediaRule($3.mediaList, $6.ruleList);
    }
    | MEDIA_SYM opt_space '{' opt_space nested_rule_list block_save {
        $$.rule = parser->createMediaRule(nullptr, $5.ruleList);
    }
    ;

page
    : PAGE_SYM opt_space page_selector opt_space '{' opt_space page_body block_end {
        if ($3.selector) {
            $$.rule = parser->createPageRule(parser->sinkFloatingSelector($3.selector));
        } else {
            parser->clearProperties();
            $$.rule = nullptr;
        }
    }
    | PAGE_SYM error invalid_block { $$.rule = nullptr; }
    | PAGE_SYM error ';' { $$.rule = nullptr; }
    ;

page_selector
    : IDENT {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setTag(QualifiedName(nullInterned, interned($1.string), parser->defaultNamespace()));
        $$.selector->setForPage();
    }
    | IDENT pseudo_page {
        $$ = $2;
        if ($$.selector) {
            $$.selector->setTag(QualifiedName(nullInterned, interned($1.string), parser->defaultNamespace()));
            $$.selector->setForPage();
        }
    }
    | pseudo_page {
        $$ = $1;
        if ($$.selector)
            $$.selector->setForPage();
    }
    | %empty {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setForPage();
    }
    ;

page_body
    : declaration_list
    | page_body margin_box opt_space declaration_list
    ;

margin_box
    : margin_sym margin_box_start opt_space '{' opt_space declaration_list block_end
    ;

margin_box_start
    : %empty { parser->startDeclarationsForMarginBox(); $$.integer = 0; }
    ;

margin_sym
    : TOPLEFTCORNER_SYM { $$.integer = 0; }
    | TOPLEFT_SYM { $$.integer = 1; }
    | TOPCENTER_SYM { $$.integer = 2; }
    | TOPRIGHT_SYM { $$.integer = 3; }
    | TOPRIGHTCORNER_SYM { $$.integer = 4; }
    | BOTTOMLEFTCORNER_SYM { $$.integer = 5; }
    | BOTTOMLEFT_SYM { $$.integer = 6; }
    | BOTTOMCENTER_SYM { $$.integer = 7; }
    | BOTTOMRIGHT_SYM { $$.integer = 8; }
    | BOTTOMRIGHTCORNER_SYM { $$.integer = 9; }
    | LEFTTOP_SYM { $$.integer = 10; }
    | LEFTMIDDLE_SYM { $$.integer = 11; }
    | LEFTBOTTOM_SYM { $$.integer = 12; }
    | RIGHTTOP_SYM { $$.integer = 13; }
    | RIGHTMIDDLE_SYM { $$.integer = 14; }
    | RIGHTBOTTOM_SYM { $$.integer = 15; }
    ;

font_face
    : FONT_FACE_SYM opt_space '{' opt_space declaration_list '}' opt_space { $$.rule = parser->createFontFaceRule(); }
    | FONT_FACE_SYM error invalid_block { $$.rule = nullptr; }
    | FONT_FACE_SYM error ';' { $$.rule = nullptr; }
    ;

variables_rule
    : WEBKIT_VARIABLES_SYM opt_space opt_media_query_list '{' opt_space variables_declaration_list '}' { $$.rule = nullptr; }
    | WEBKIT_DEFINE_SYM opt_space variables_target '{' opt_space variables_declaration_list '}' { $$.rule = nullptr; }
    ;

variables_target
    : %empty { $$.mediaList = parser->createMediaList(); }
    | VARIABLES_FOR WHITESPACE media_query_list { $$ = $3; }
    ;

variables_declaration_list
    : variable_declaration
    | variable_decls variable_declaration { $$.boolean = $1.boolean || $2.boolean; }
    | variable_decls
    | error invalid_block_list error { $$.boolean = false; }
    | error { $$.boolean = false; }
    | variable_decls error { $$ = $1; }
    | variable_decls invalid_block_list { $$ = $1; }
    ;

variable_decls
    : variable_declaration ';' opt_space
    | variable_declaration invalid_block_list ';' opt_space { $$.boolean = false; }
    | error ';' opt_space { $$.boolean = false; }
    | error invalid_block_list error ';' opt_space { $$.boolean = false; }
    | variable_decls variable_declaration ';' opt_space { $$.boolean = $1.boolean || $2.boolean; }
    | variable_decls error ';' opt_space { $$ = $1; }
    | variable_decls error invalid_block_list error ';' opt_space { $$ = $1; }
    ;

variable_declaration
    : variable_name ':' opt_space expr { $$.boolean = false; }
    | variable_name opt_space '{' opt_space declaration_list '}' opt_space { $$.boolean = false; }
    | variable_name error { $$.boolean = false; }
    | variable_name ':' opt_space error expr { $$.boolean = false; }
    | variable_name ':' opt_space { $$.boolean = false; }
    | variable_name ':' opt_space error { $$.boolean = false; }
    ;

variable_name
    : IDENT opt_space
    ;

keyframes
    : WEBKIT_KEYFRAMES_SYM opt_space keyframe_name opt_space '{' opt_space keyframe_block_list '}' { $$.rule = nullptr; }
    ;

keyframe_name
    : IDENT
    | STRING
    ;

keyframe_block_list
    : %empty { $$.integer = 0; }
    | keyframe_block_list keyframe_rule opt_space
    ;

keyframe_rule
    : key_list opt_space '{' opt_space declaration_list '}' { parser->clearProperties(); }
    ;

key_list
    : key {
        $$.valueList = parser->createFloatingValueList();
        $$.valueList->addValue($1.value);
    }
    | key_list opt_space ',' opt_space key {
        $$ = $1;
        if ($$.valueList)
            $$.valueList->addValue($5.value);
    }
    ;

key
    : PERCENTAGE { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_NUMBER); }
    | IDENT { $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_IDENT); }
    ;

block_save
    : block_end { $$.rule = nullptr; }
    | error block_end { $$.rule = nullptr; }
    ;

invalid_at_rule
    : ATKEYWORD error invalid_block { $$.rule = nullptr; }
    | ATKEYWORD error ';' { $$.rule = nullptr; }
    ;

invalid_rule
    : error invalid_block { $$.rule = nullptr; }
    ;

invalid_block
    : '{' error invalid_block_list error block_end { parser->invalidBlockHit(); }
    | '{' error block_end { parser->invalidBlockHit(); }
    ;

invalid_block_list
    : invalid_block
    | invalid_block_list error invalid_block
    ;

media_query_list
    : media_query { $$.mediaList = parser->createMediaList(); }
    | media_query_list ',' opt_space media_query { $$ = $1; }
    | media_query_list error { $$.mediaList = nullptr; }
    ;

opt_media_query_list
    : %empty { $$.mediaList = parser->createMediaList(); }
    | media_query_list
    ;

media_query
    : media_expression_list
    | media_restrictor opt_space medium media_expression_tail
    ;

media_restrictor
    : %empty { $$.integer = 0; }
    | MEDIA_ONLY
    | MEDIA_NOT
    ;

medium
    : IDENT opt_space
    ;

media_expression_tail
    : %empty { $$.integer = 0; }
    | MEDIA_AND opt_space media_expression_list
    ;

media_expression_list
    : media_expression
    | media_expression_list opt_space MEDIA_AND opt_space media_expression
    ;

media_expression
    : '(' opt_space media_feature opt_space media_value ')' opt_space
    ;

media_feature
    : IDENT opt_space
    ;

media_value
    : %empty { $$.integer = 0; }
    | ':' opt_space expr opt_space
    ;

ruleset
    : selector_list '{' opt_space declaration_list block_end { $$.rule = parser->createStyleRule($1.selectorList); }
    ;

selector_list
    : selector {
        if ($1.selector) {
            parser->m_reusableSelectorVector.clear();
            parser->m_reusableSelectorVector.push_back(parser->sinkFloatingSelector($1.selector));
            parser->updateLastSelectorLine();
            $$.selectorList = &parser->m_reusableSelectorVector;
        } else {
            $$.selectorList = nullptr;
        }
    }
    | selector_list ',' opt_space selector {
        if ($1.selectorList && $4.selector) {
            $$ = $1;
            $$.selectorList->push_back(parser->sinkFloatingSelector($4.selector));
            parser->updateLastSelectorLine();
        } else {
            $$.selectorList = nullptr;
        }
    }
    | selector_list error { $$.selectorList = nullptr; }
    ;

selector_with_trailing_whitespace
    : selector WHITESPACE
    ;

selector
    : simple_selector
    | selector_with_trailing_whitespace
    | selector_with_trailing_whitespace simple_selector {
        $$ = $2;
        if (!$1.selector || !$2.selector) {
            $$.selector = nullptr;
        } else {
            CSSSelector* end = endOfChain($$.selector);
            end->setRelation(CSSSelector::Descendant);
            end->setTagHistory(parser->sinkFloatingSelector($1.selector));
            setDocumentFlag(parser, &Document::setUsesDescendantRules);
        }
    }
    | selector combinator simple_selector {
        $$ = $3;
        if (!$1.selector || !$3.selector) {
            $$.selector = nullptr;
        } else {
            CSSSelector* end = endOfChain($$.selector);
            end->setRelation(static_cast<CSSSelector::Relation>($2.integer));
            end->setTagHistory(parser->sinkFloatingSelector($1.selector));
            if ($2.integer == CSSSelector::Child)
                setDocumentFlag(parser, &Document::setUsesDescendantRules);
            else
                setDocumentFlag(parser, &Document::setUsesSiblingRules);
        }
    }
    | selector error { $$.selector = nullptr; }
    ;

namespace_selector
    : '|' { $$.string = literal(u"", 0); }
    | '*' '|' { $$.string = literal(u"*", 1); }
    | IDENT '|' { $$ = $1; }
    ;

simple_selector
    : element_name {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setTag(QualifiedName(nullInterned, interned($1.string), parser->defaultNamespace()));
    }
    | element_name specifier_list {
        $$ = $2;
        if ($$.selector)
            $$.selector->setTag(QualifiedName(nullInterned, interned($1.string), parser->defaultNamespace()));
    }
    | specifier_list {
        $$ = $1;
        if ($$.selector && parser->defaultNamespace() != starInterned)
            $$.selector->setTag(QualifiedName(nullInterned, starInterned, parser->defaultNamespace()));
    }
    | namespace_selector element_name {
        InternedString prefix = interned($1.string);
        $$.selector = parser->createFloatingSelector();
        $$.selector->setTag(QualifiedName(prefix, interned($2.string), namespaceFor(parser, prefix, parser->defaultNamespace())));
    }
    | namespace_selector element_name specifier_list {
        $$ = $3;
        if ($$.selector) {
            InternedString prefix = interned($1.string);
            $$.selector->setTag(QualifiedName(prefix, interned($2.string), namespaceFor(parser, prefix, parser->defaultNamespace())));
        }
    }
    | namespace_selector specifier_list {
        $$ = $2;
        if ($$.selector && parser->m_styleSheet) {
            InternedString prefix = interned($1.string);
            $$.selector->setTag(QualifiedName(prefix, starInterned, parser->m_styleSheet->namespaceForPrefix(prefix)));
        }
    }
    ;

element_name
    : IDENT {
        $$ = $1;
        if (isHTML(parser))
            CSSParser::lowerParserString($$.string);
    }
    | '*' { $$.string = literal(u"*", 1); }
    ;

specifier_list
    : specifier {
        $$ = $1;
        $$.chainEnd = $1.selector ? endOfChain($1.selector) : nullptr;
    }
    | specifier_list specifier {
        if (!$2.selector || !$1.selector) {
            $$.selector = nullptr;
        } else {
            $$ = $1;
            $$.chainEnd->setRelation(CSSSelector::SubSelector);
            $$.chainEnd->setTagHistory(parser->sinkFloatingSelector($2.selector));
            $$.chainEnd = endOfChain($2.selector);
        }
    }
    | specifier_list error { $$.selector = nullptr; }
    ;

specifier
    : IDSEL { $$.selector = nameSelector(parser, CSSSelector::Id, $1.string); }
    | HEX {
        bool digitFirst = $1.string.length > 0 && $1.string.characters[0] >= '0' && $1.string.characters[0] <= '9';
        $$.selector = digitFirst ? nullptr : nameSelector(parser, CSSSelector::Id, $1.string);
    }
    | class
    | attrib
    | pseudo
    ;

class
    : '.' IDENT { $$.selector = nameSelector(parser, CSSSelector::Class, $2.string); }
    ;

attr_name
    : IDENT opt_space {
        $$ = $1;
        if (isHTML(parser))
            CSSParser::lowerParserString($$.string);
    }
    ;

attrib
    : '[' opt_space attr_name ']' {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setAttribute(QualifiedName(nullInterned, interned($3.string), nullInterned));
        $$.selector->setMatch(CSSSelector::Set);
    }
    | '[' opt_space attr_name match opt_space ident_or_string opt_space ']' {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setAttribute(QualifiedName(nullInterned, interned($3.string), nullInterned));
        $$.selector->setMatch(static_cast<CSSSelector::Match>($4.integer));
        $$.selector->setValue(interned($6.string));
    }
    | '[' opt_space namespace_selector attr_name ']' {
        InternedString prefix = interned($3.string);
        $$.selector = parser->createFloatingSelector();
        $$.selector->setAttribute(QualifiedName(prefix, interned($4.string), namespaceFor(parser, prefix, nullInterned)));
        $$.selector->setMatch(CSSSelector::Set);
    }
    | '[' opt_space namespace_selector attr_name match opt_space ident_or_string opt_space ']' {
        InternedString prefix = interned($3.string);
        $$.selector = parser->createFloatingSelector();
        $$.selector->setAttribute(QualifiedName(prefix, interned($4.string), namespaceFor(parser, prefix, nullInterned)));
        $$.selector->setMatch(static_cast<CSSSelector::Match>($5.integer));
        $$.selector->setValue(interned($7.string));
    }
    ;

match
    : '=' { $$.integer = CSSSelector::Exact; }
    | INCLUDES { $$.integer = CSSSelector::List; }
    | DASHMATCH { $$.integer = CSSSelector::Hyphen; }
    | BEGINSWITH { $$.integer = CSSSelector::Begin; }
    | ENDSWITH { $$.integer = CSSSelector::End; }
    | CONTAINS { $$.integer = CSSSelector::Contain; }
    ;

ident_or_string
    : IDENT
    | STRING
    ;

pseudo_page
    : ':' IDENT { $$.selector = pseudoSelector(parser, CSSSelector::PagePseudoClass, $2.string); }
    ;

pseudo
    : ':' IDENT { $$.selector = pseudoSelector(parser, CSSSelector::PseudoClass, $2.string); }
    | ':' ':' IDENT { $$.selector = pseudoSelector(parser, CSSSelector::PseudoElement, $3.string); }
    | ':' FUNCTION opt_space NTH opt_space ')' {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setMatch(CSSSelector::PseudoClass);
        $$.selector->setArgument(interned($4.string));
        $$.selector->setValue(interned($2.string));
    }
    | ':' FUNCTION opt_space opt_unary_operator INTEGER opt_space ')' {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setMatch(CSSSelector::PseudoClass);
        $$.selector->setArgument(InternedString(String::number($4.integer * $5.number)));
        $$.selector->setValue(interned($2.string));
    }
    | ':' FUNCTION opt_space IDENT opt_space ')' {
        $$.selector = parser->createFloatingSelector();
        $$.selector->setMatch(CSSSelector::PseudoClass);
        $$.selector->setArgument(interned($4.string));
        CSSParser::lowerParserString($2.string);
        $$.selector->setValue(interned($2.string));
    }
    | ':' NOTFUNCTION opt_space simple_selector opt_space ')' {
        if (!$4.selector || !$4.selector->isSimple()) {
            $$.selector = nullptr;
        } else {
            $$.selector = parser->createFloatingSelector();
            $$.selector->setMatch(CSSSelector::PseudoClass);
            $$.selector->setSimpleSelector(parser->sinkFloatingSelector($4.selector));
            CSSParser::lowerParserString($2.string);
            $$.selector->setValue(interned($2.string));
        }
    }
    ;

declaration_list
    : declaration
    | decl_list declaration { $$.boolean = $1.boolean || $2.boolean; }
    | decl_list
    | error invalid_block_list error { $$.boolean = false; }
    | error { $$.boolean = false; }
    | decl_list error { $$ = $1; }
    | decl_list invalid_block_list { $$ = $1; }
    ;

decl_list
    : declaration ';' opt_space
    | declaration invalid_block_list opt_space { $$.boolean = false; }
    | declaration invalid_block_list ';' opt_space { $$.boolean = false; }
    | error ';' opt_space { $$.boolean = false; }
    | error invalid_block_list error ';' opt_space { $$.boolean = false; }
    | decl_list declaration ';' opt_space { $$.boolean = $1.boolean || $2.boolean; }
    | decl_list error ';' opt_space { $$ = $1; }
    | decl_list error invalid_block_list error ';' opt_space { $$ = $1; }
    ;

declaration
    : property ':' opt_space expr prio {
        $$.boolean = false;
        if ($1.integer && $4.valueList)
            $$.boolean = parseDeclarationValue(parser, $1.integer, $4.valueList, $5.boolean);
    }
    | variable_reference opt_space {
        CSSValueTokenList* list = parser->createFloatingValueList();
        list->addValue($1.value);
        $$.boolean = parseDeclarationValue(parser, CSSPropertyWebkitVariableDeclarationBlock, list, false);
    }
    | property error { $$.boolean = false; }
    | property ':' opt_space error expr prio { $$.boolean = false; }
    | property ':' opt_space expr prio error { $$.boolean = false; }
    | IMPORTANT_SYM opt_space { $$.boolean = false; }
    | property ':' opt_space { $$.boolean = false; }
    | property ':' opt_space error { $$.boolean = false; }
    | property invalid_block { $$.boolean = false; }
    ;

property
    : IDENT opt_space { $$.integer = cssPropertyID($1.string.characters, static_cast<unsigned>($1.string.length)); }
    ;

prio
    : IMPORTANT_SYM opt_space { $$.boolean = true; }
    | %empty { $$.boolean = false; }
    ;

expr
    : term {
        $$.valueList = parser->createFloatingValueList();
        $$.valueList->addValue(parser->sinkFloatingValue($1.value));
    }
    | expr operator term {
        $$ = $1;
        if ($$.valueList) {
            if ($2.character) {
                CSSValueToken op = CSSValueToken::empty();
                op.unit = CSSValueToken::Operator;
                op.iValue = $2.character;
                $$.valueList->addValue(op);
            }
            $$.valueList->addValue(parser->sinkFloatingValue($3.value));
        }
    }
    | expr invalid_block_list { $$.valueList = nullptr; }
    | expr invalid_block_list error { $$.valueList = nullptr; }
    | expr error { $$.valueList = nullptr; }
    ;

operator
    : '/' opt_space { $$.character = '/'; }
    | ',' opt_space { $$.character = ','; }
    | %empty { $$.character = 0; }
    ;

term
    : unary_term
    | unary_operator unary_term { $$ = $2; $$.value.fValue *= $1.integer; }
    | STRING opt_space { $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_STRING); }
    | IDENT opt_space {
        $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_IDENT);
        $$.value.id = cssValueKeywordID($1.string.characters, static_cast<unsigned>($1.string.length));
    }
    | DIMEN opt_space { $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_DIMENSION); }
    | unary_operator DIMEN opt_space { $$.value = stringValue($2.string, CSSPrimitiveValue::CSS_DIMENSION); }
    | URI opt_space { $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_URI); }
    | UNICODERANGE opt_space { $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_UNICODE_RANGE); }
    | hexcolor { $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_PARSER_HEXCOLOR); }
    | '#' opt_space { $$.value = stringValue(literal(u"", 0), CSSPrimitiveValue::CSS_PARSER_HEXCOLOR); }
    | function
    | variable_reference opt_space
    | '%' opt_space { $$.value = CSSValueToken::empty(); }
    ;

unary_term
    : INTEGER opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_NUMBER); $$.value.isInt = true; }
    | FLOATTOKEN opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_NUMBER); }
    | PERCENTAGE opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_PERCENTAGE); }
    | PXS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_PX); }
    | CMS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_CM); }
    | MMS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_MM); }
    | INS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_IN); }
    | PTS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_PT); }
    | PCS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_PC); }
    | DEGS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_DEG); }
    | RADS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_RAD); }
    | GRADS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_GRAD); }
    | TURNS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_TURN); }
    | MSECS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_MS); }
    | SECS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_S); }
    | HERZ opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_HZ); }
    | KHERZ opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_KHZ); }
    | EMS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_EMS); }
    | QEMS opt_space { $$.value = numberValue($1.number, CSSValueToken::QuirkyEms); }
    | EXS opt_space { $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_EXS); }
    | REMS opt_space {
        $$.value = numberValue($1.number, CSSPrimitiveValue::CSS_REMS);
        setDocumentFlag(parser, &Document::setUsesRemUnits);
    }
    ;

variable_reference
    : VARCALL { $$.value = stringValue($1.string, CSSPrimitiveValue::CSS_PARSER_VARIABLE_FUNCTION_SYNTAX); }
    ;

function
    : FUNCTION opt_space expr ')' opt_space {
        CSSValueTokenFunction* function = parser->createFloatingFunction();
        function->name = $1.string;
        function->args = $3.valueList ? parser->sinkFloatingValueList($3.valueList) : nullptr;
        $$.value = CSSValueToken::empty();
        $$.value.unit = CSSValueToken::Function;
        $$.value.function = function;
    }
    | FUNCTION opt_space error {
        CSSValueTokenFunction* function = parser->createFloatingFunction();
        function->name = $1.string;
        $$.value = CSSValueToken::empty();
        $$.value.unit = CSSValueToken::Function;
        $$.value.function = function;
    }
    ;

hexcolor
    : HEX opt_space
    | IDSEL opt_space
    ;

unary_operator
    : '-' { $$.integer = -1; }
    | '+' { $$.integer = 1; }
    ;

opt_unary_operator
    : unary_operator
    | %empty { $$.integer = 1; }
    ;

combinator
    : '+' opt_space { $$.integer = CSSSelector::DirectAdjacent; }
    | '~' opt_space { $$.integer = CSSSelector::IndirectAdjacent; }
    | '>' opt_space { $$.integer = CSSSelector::Child; }
    ;

%%
