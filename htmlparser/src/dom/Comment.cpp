/*
 * Implements comment nodes over the text storage of CharacterData; a clone copies just the text,
 * whatever the depth flag says.
 */
#include "dom/Comment.h"

#include "dom/Document.h"

CountedPtr<Comment> Comment::create(Document* document, const String& data)
{
    return new Comment(document, data);
}

Comment::Comment(Document* document, const String& data)
    : CharacterData(document, data, CreateOther)
{
}

String Comment::nodeName() const
{
    return commentInterned;
}

CountedPtr<Node> Comment::cloneNode(bool)
{
    return document()->createComment(data());
}
