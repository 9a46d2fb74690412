// What the tokenizer asks of the tree builder that consumes its tokens.
#pragma once

#include "dom/Node.h"
#include "html/parser/TokenRecord.h"

// The answer to a token: accepted or not, with the node made for it when there is one.
struct TokenResult {
    bool accepted = false;
    CountedPtr<Node> node;
    explicit operator bool() const { return accepted; }
};

class TokenSink {
public:
    virtual ~TokenSink() = default;
    virtual TokenResult parseToken(TokenRecord&) = 0;
    virtual void processDoctype(const DoctypeRecord&) = 0;
    virtual void finishParsing() = 0;
    virtual bool isSkipping() const = 0;
};
