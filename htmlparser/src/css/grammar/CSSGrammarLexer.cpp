// The grammar's lexer: the parser's tokenizer, its token text or number in the value slot.
#include "css/CSSParser.h"
#include "css/CSSGrammar.h"
#include "css/parser/CSSTokenizerKinds.h"

// Expands once for each listed kind, so a number that differs between grammar and tokenizer stops
// the build.
#define CSS_TOKEN_KIND(name, number, value, suffix) \
    static_assert(name == static_cast<int>(CSSTokenKind::name), "token numbers of the grammar and the tokenizer differ");
#include "css/parser/CSSTokenizerKindList.h"
#undef CSS_TOKEN_KIND

// Fills the value member that fits the kind. characters() points into the tokenizer's buffer,
// which the next setup replaces. The end of input, kind 0, takes the None branch.
int cssyylex(CSSGrammarValue* value, CSSParser* parser)
{
    CSSTokenizer& tokenizer = parser->m_tokenizer;
    int kind = tokenizer.nextToken();
    switch (cssTokenValueKind(kind)) {
    case CSSTokenValueKind::Text:
        value->string = CSSParserString { tokenizer.characters(), tokenizer.length() };
        break;
    case CSSTokenValueKind::Number:
        value->number = tokenizer.number();
        break;
    case CSSTokenValueKind::None:
        value->integer = 0;
        break;
    }
    return kind;
}
