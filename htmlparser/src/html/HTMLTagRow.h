// One row of the HTML tag table: the tag's creator, its tag sets and its family answers.
#pragma once

#include "platform/CountedPtr.h"
#include "html/HTMLNames.h"

class Document;
class HTMLElement;
class HTMLFormElement;

struct HTMLTagRow {
    // How a child is judged by the content model (see HTMLElement::checkContentModel).
    enum ChildRule : unsigned char {
        Base,                 // the base rule
        NoChild,              // the end tag is forbidden
        TextOnly,             // text nodes only
        BlankTextAndTags,     // blank text, or an element of the listed tags
        AnyTextAndTags,       // any text, or an element of the listed tags
        TagsOnly,             // an element of the listed tags
        TagsElseBase,         // an element of the listed tags, else the base rule
        Heading,              // no heading element, else inline or block
        InlineOrBlockOrTags,  // inline or block, or an element of the listed tags
        Paragraph,            // inline, or a table in quirks mode
    };
    enum Model : unsigned char { NoModel, Block, Inline };
    using Creator = CountedPtr<HTMLElement> (*)(const QualifiedName& tag, Document*, HTMLFormElement* form,
                                                bool createdByParser);

    Creator creator;  // null: the tag makes a plain HTMLElement
    Model model;
    bool known;
    unsigned char endTag;  // an HTMLElement::EndTagRequirement
    unsigned char priority;
    ChildRule children;
    const unsigned short* childTags;  // HTMLNames::TagIndex values
    unsigned char childTagCount;
};

// In tag table order, indexed by HTMLNames::TagIndex.
extern const HTMLTagRow htmlTagRows[HTMLNames::tagCount];
