// The end of a script element: its text and end tag go to the tree builder, and a script that a
// running script wrote runs at once, with the rest of the input set aside until it is done.
#include <string>

#include "dom/Document.h"
#include "dom/HostLog.h"
#include "html/HTMLNames.h"
#include "html/HTMLScriptElement.h"
#include "html/parser/HTMLTokenizer.h"
#include "html/parser/ScriptRunner.h"

namespace {

struct ScriptKind {
    bool vbscript = false;
    bool encoded = false;
};

ScriptKind kindOf(const HTMLScriptElement* script)
{
    ScriptKind kind;
    for (const QualifiedName* attribute : { &HTMLNames::typeAttr(), &HTMLNames::languageAttr() }) {
        const String value = script->getAttributeQName(*attribute);
        if (value.isEmpty())
            continue;
        kind.vbscript |= value.find("vbscript", 0, false) >= 0;
        kind.encoded |= value.find("encode", 0, false) >= 0;
    }
    return kind;
}

// The text up to its first NUL.
String untilNul(const Utf16Unit* units, size_t length)
{
    size_t end = 0;
    while (end < length && units[end])
        ++end;
    return String(units, static_cast<unsigned>(end));
}

}  // namespace

HTMLTokenizer::State HTMLTokenizer::handleScriptEnd(State state)
{
    m_scriptStartLine = 0;
    m_titleSearch.forget();
    Element* body = m_document ? m_document->body() : nullptr;
    const bool followingFrameset = body && body->localName() == HTMLNames::framesetTag().localName();
    copyRawText(0, m_rawText.length());
    const TokenResult text = emitToken(parseModeOption() != 2);
    String scriptText = text.node ? text.node->textContent() : String("");
    m_token.tagName = HTMLNames::scriptTag().localName();
    m_token.isStartTag = false;
    emitToken(false);
    state &= ~InScript;
    m_rawText.setLength(0);
    m_rawTextResync = 0;

    SegmentedInput prependSource;
    if (!m_treeBuilder->isSkipping() && !followingFrameset && m_lastWriteFromScript) {
        if (!m_scriptDepth)
            m_pendingInput.prepend(m_input);
        else
            prependSource = m_input;
        m_input.clear();
        runScript(scriptText);
    }

    // A nested script's set-aside written text follows at once; at the outermost level the
    // set-aside page text follows, and after it what the host appended meanwhile.
    if (!m_scriptDepth && !(state & WaitingForScripts)) {
        m_input.append(m_pendingInput);
        m_pendingInput.clear();
    } else if (!prependSource.isEmpty()) {
        m_input.prepend(prependSource);
    }
    return state;
}

void HTMLTokenizer::runScript(String scriptText)
{
    auto* script = dynamic_cast<HTMLScriptElement*>(m_scriptElement.get());
    if (script && scriptText.isEmpty())
        scriptText = script->text();
    ScriptRunner* runner = ScriptRunner::installed();
    if (scriptText.isEmpty() || !runner || runner->isTerminating() || !script)
        return;
    PageFrame* frame = runner->pageFrameForCallingContext();
    if (!frame)
        return;
    script->setExecuted(true);
    const String content = script->text();
    if (content.length() != scriptText.length())
        return;
    const String code = content.stripWhiteSpace();
    if (code.isEmpty())
        return;
    const ScriptKind kind = kindOf(script);
    if (kind.vbscript)
        return;
    ++m_scriptDepth;
    if (kind.encoded || code.find("#@~^") >= 0) {
        const std::u16string encoded(code.characters(), code.length());
        std::u16string decoded;
        HostLog::forwardEvent4(encoded.data(), static_cast<int>(encoded.size()), &decoded);
        if (!decoded.empty())
            runner->evaluate(frame, untilNul(decoded.data(), decoded.size()), ParsedURL(), 1);
    } else {
        runner->evaluate(frame, untilNul(code.characters(), code.length()), ParsedURL(), 1);
    }
    --m_scriptDepth;
}
