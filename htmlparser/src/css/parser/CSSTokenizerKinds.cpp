/*
 * Answers questions about a token kind from a table expanded out of CSSTokenizerKindList.h. The
 * same list is expanded again into a compile-time check of its numbering, which lets rowOf find a
 * row by subtraction instead of a search. Kinds outside the table yield a null name, None or a
 * suffix length of 0.
 */
#include "css/parser/CSSTokenizerKinds.h"

namespace {

struct KindRow {
    const char* name;
    CSSTokenValueKind value;
    int suffixLength;
};

constexpr int kFirstNamedKind = 258;

constexpr KindRow kKindRows[] = {
#define CSS_TOKEN_KIND(name, number, value, suffix) {#name, CSSTokenValueKind::value, suffix},
#include "css/parser/CSSTokenizerKindList.h"
#undef CSS_TOKEN_KIND
};

constexpr int kNamedKindCount = sizeof(kKindRows) / sizeof(kKindRows[0]);

// The rows are indexed by number, so the list must number its kinds without gaps.
constexpr bool numbersFollowEachOther() {
    int expected = kFirstNamedKind;
// Compares, then advances: the first listed kind must be 258, the second 259, and so on.
#define CSS_TOKEN_KIND(name, number, value, suffix) \
    if (number != expected++)                       \
        return false;
#include "css/parser/CSSTokenizerKindList.h"
#undef CSS_TOKEN_KIND
    return true;
}
static_assert(numbersFollowEachOther(), "token kind numbers must run on without gaps");

const KindRow* rowOf(int kind) {
    // Both bounds matter, as single characters and 0 arrive here too. Kind 258 gives row 0, kind
    // 260 row 2.
    if (kind < kFirstNamedKind || kind >= kFirstNamedKind + kNamedKindCount)
        return nullptr;
    return &kKindRows[kind - kFirstNamedKind];
}

}  // namespace

const char* cssTokenKindName(int kind) {
    const KindRow* row = rowOf(kind);
    return row ? row->name : nullptr;
}

CSSTokenValueKind cssTokenValueKind(int kind) {
    const KindRow* row = rowOf(kind);
    return row ? row->value : CSSTokenValueKind::None;
}

int cssTokenUnitSuffixLength(int kind) {
    const KindRow* row = rowOf(kind);
    return row ? row->suffixLength : 0;
}
