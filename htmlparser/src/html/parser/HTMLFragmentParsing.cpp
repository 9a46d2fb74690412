/*
 * Feeds the whole markup at once to a synchronous tokenizer whose sink is a tree builder that
 * starts at the fragment.
 */
#include "html/parser/HTMLFragmentParsing.h"

#include "dom/DocumentFragment.h"
#include "html/parser/HTMLParser.h"
#include "html/parser/HTMLTokenizer.h"

void parseHTMLDocumentFragment(const String& markup, DocumentFragment* fragment)
{
    HTMLTokenizer tokenizer(fragment->document(), std::make_unique<HTMLParser>(fragment));
    tokenizer.setForceSynchronous(true);
    tokenizer.write(SegmentedInput(markup), true);
    tokenizer.finish(false);
}
