/*
 * Turns what the tokenizer hands over into text lines and plays the actions planned for that
 * moment. parseToken and processDoctype share one count: each records its line first, then raises
 * the count and passes the old value to runActions. An action may write into the same tokenizer
 * and so re-enter these methods before the outer call returns; the early increment gives nested
 * hand-offs their own numbers, and their lines follow the outer one. recordLog adds to the same
 * list but takes no number.
 */
#include "html/parser/RecordingTokenSink.h"

#include <cstdio>

#include "html/parser/HTMLTokenizer.h"
#include "os/utf8_conversion.h"

namespace {

void appendEscaped(std::string& out, const Utf16Unit* units, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const Utf16Unit c = units[i];
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
                out += escaped;
            }
        }
    }
}

void appendEscaped(std::string& out, const String& text)
{
    appendEscaped(out, text.characters(), text.length());
}

void appendQuoted(std::string& out, const std::u16string& text)
{
    out += " \"";
    appendEscaped(out, text.data(), text.size());
    out += '"';
}

void appendAttributes(std::string& out, const TokenRecord& token)
{
    if (!token.attributes)
        return;
    for (unsigned i = 0; i < token.attributes->length(); ++i) {
        const Attribute* attribute = token.attributes->attributeItem(i);
        out += ' ';
        appendEscaped(out, attribute->name().localName());
        out += "=\"";
        appendEscaped(out, attribute->value());
        out += '"';
    }
}

std::string narrow(const String& text)
{
    return OS::utf8FromWide(std::u16string(text.characters(), text.characters() + text.length()));
}

}  // namespace

std::string RecordingTokenSink::describe(const TokenRecord& token)
{
    std::string out;
    const bool text = token.tagName == textInterned;
    if (text || token.tagName == commentInterned) {
        out += text ? "T \"" : "C \"";
        appendEscaped(out, token.text);
        out += '"';
        appendAttributes(out, token);
        return out;
    }
    out += token.isStartTag ? "S " : "E ";
    appendEscaped(out, token.tagName);
    appendAttributes(out, token);
    // The suffixes have a fixed order, so a self-closing br at position 1 reads: S br self-closing
    // @1. A position of -1 means none and is left out.
    if (token.selfClosing)
        out += " self-closing";
    if (token.slashBeforeClose)
        out += " slash-before-close";
    if (token.sourcePosition != -1)
        out += " @" + std::to_string(token.sourcePosition);
    return out;
}

std::string RecordingTokenSink::describe(const DoctypeRecord& doctype)
{
    std::string out = "D";
    appendQuoted(out, doctype.name);
    appendQuoted(out, doctype.publicId);
    appendQuoted(out, doctype.systemId);
    return out;
}

void RecordingTokenSink::recordLog(int level, const std::u16string& text, const char* file, int line)
{
    std::string out = "log " + std::to_string(level) + " " + file + ":" + std::to_string(line);
    appendQuoted(out, text);
    m_lines.push_back(out);
}

TokenResult RecordingTokenSink::parseToken(TokenRecord& token)
{
    m_lines.push_back(describe(token));
    // Looked up before the actions run, because a nested write can reach the tokenizer's token,
    // which is held here by reference. A refused token has its line all the same.
    const bool refused = m_refused.count(narrow(token.tagName));
    runActions(m_handOffs++);
    return { !refused, nullptr };
}

void RecordingTokenSink::processDoctype(const DoctypeRecord& doctype)
{
    m_lines.push_back(describe(doctype));
    runActions(m_handOffs++);
}

void RecordingTokenSink::runActions(unsigned handOff)
{
    if (!m_tokenizer)
        return;
    // Goes by index and reads the size again on each pass, since an action added meanwhile can
    // move the vector's storage.
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].atHandOff != handOff)
            continue;
        // Copied: a nested hand-off may add actions.
        const Action action = m_actions[i];
        // Stopping does not end the loop: later actions set for the same hand-off still run.
        if (action.kind == ActionKind::Stop) {
            m_tokenizer->stopParsing();
            continue;
        }
        String text(action.text.data(), static_cast<unsigned>(action.text.size()));
        m_tokenizer->write(SegmentedInput(text), action.kind == ActionKind::Write);
    }
}
