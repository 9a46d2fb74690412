// Comment nodes.
#pragma once

#include "dom/CharacterData.h"

// The constructor is private, so outside code obtains a comment through create, which hands it
// over already held by a counted pointer.
class Comment : public CharacterData {
public:
    static CountedPtr<Comment> create(Document*, const String& data);

    String nodeName() const override;
    NodeType nodeType() const override { return COMMENT_NODE; }
    bool isCommentNode() const override { return true; }
    CountedPtr<Node> cloneNode(bool deep) override;

private:
    Comment(Document*, const String& data);
};
