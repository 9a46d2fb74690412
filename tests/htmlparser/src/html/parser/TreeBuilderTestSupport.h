// Parsing helpers of the tree builder tests: a document built from markup written in pieces, as
// the host writes it, and its tree in the printer's form.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TokenizerTestSupport.h"
#include "dom/DOMOptions.h"
#include "html/HTMLDocument.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLTokenizer.h"
#include "html/parser/ScriptLanguages.h"
#include "tree_format.h"

namespace treetest {

// The defaults give a parse in Compat mode, with the content model switch off and the markup
// written in one piece.
struct ParseSettings {
    bool contentModel = false;
    bool strict = false;
    size_t chunk = 0;  // 0: one write
};

inline CountedPtr<HTMLDocument> parseDocument(const std::u16string& markup, const ParseSettings& settings,
                                              PageFrame* frame = nullptr)
{
    // The switch is a static setting and not part of the document, so it is set before the
    // document is created and put back to 0 once parsing is done.
    DOMOptions::setContentModelSwitch(settings.contentModel);
    CountedPtr<HTMLDocument> document = HTMLDocument::create(frame);
    document->setParseMode(settings.strict ? Document::Strict : Document::Compat);
    {
        // The tokenizer is fetched from the document only after open(), and finish() ends the
        // input before the tree is returned.
        document->open();
        Tokenizer* tokenizer = document->tokenizer();
        // Chunks count UTF-16 units, so a chunk of 1 splits tags, entities and surrogate pairs
        // between writes. Empty markup writes nothing, but is still opened and finished.
        const size_t chunk = settings.chunk ? settings.chunk : std::max<size_t>(markup.size(), 1);
        for (size_t at = 0; at < markup.size(); at += chunk) {
            const size_t length = std::min(chunk, markup.size() - at);
            tokenizer->write(SegmentedInput(String(markup.data() + at, static_cast<unsigned>(length))), true);
        }
        tokenizer->finish(false);
    }
    DOMOptions::setContentModelSwitch(0);
    return document;
}

inline std::u16string repeated(const char* piece, size_t times)
{
    const std::u16string unit = tokenizertest::wide(piece);
    std::u16string out;
    // One reservation for the final size avoids repeated regrowth when many copies are joined.
    out.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += unit;
    return out;
}

inline std::string treeOf(const Node* root)
{
    return treeformat::treeText(root);
}

class TreeBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        domtest::startUp();
        HTMLParser::initializeStatics();
        initializeSupportedJavaScriptLanguages();
    }
    void TearDown() override
    {
        // Resets the switch for the next test even if this one set it itself or left
        // parseDocument() early.
        DOMOptions::setContentModelSwitch(0);
        domtest::tearDown();
    }
};

}  // namespace treetest
