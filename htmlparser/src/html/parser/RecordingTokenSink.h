// A tree builder stand-in that writes one line per hand-off, for the token dump and the tests.
// It accepts every token except those of the names it is told to refuse, and at chosen hand-offs
// can call back into its tokenizer (a nested write, or stopping the parse).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "html/parser/TokenSink.h"

class HTMLTokenizer;

class RecordingTokenSink : public TokenSink {
public:
    enum class ActionKind { Write, WriteFromScript, Stop };
    struct Action {
        unsigned atHandOff;  // 0 is the first hand-off
        ActionKind kind;
        std::u16string text;
    };

    void setTokenizer(HTMLTokenizer* tokenizer) { m_tokenizer = tokenizer; }
    void refuse(const std::string& name) { m_refused.insert(name); }
    void addAction(const Action& action) { m_actions.push_back(action); }
    const std::vector<std::string>& lines() const { return m_lines; }
    unsigned handOffs() const { return m_handOffs; }
    bool finished() const { return m_finished; }

    TokenResult parseToken(TokenRecord&) override;
    void processDoctype(const DoctypeRecord&) override;
    void finishParsing() override { m_finished = true; }
    bool isSkipping() const override { return false; }

    // Log lines go between the tokens, in the order they came.
    void recordLog(int level, const std::u16string& text, const char* file, int line);

    static std::string describe(const TokenRecord&);
    static std::string describe(const DoctypeRecord&);

private:
    void runActions(unsigned handOff);

    HTMLTokenizer* m_tokenizer = nullptr;
    std::set<std::string> m_refused;
    std::vector<Action> m_actions;
    std::vector<std::string> m_lines;
    unsigned m_handOffs = 0;
    bool m_finished = false;
};
