// Elements whose class names hold every name of a class string.
#pragma once

#include <memory>

#include "dom/ClassNameList.h"
#include "dom/DynamicNodeList.h"

class ClassNodeList : public DynamicNodeList {
public:
    ClassNodeList(Node* root, const String& classString, Caches*);
    bool nodeMatches(Element*) const override;
    unsigned testVariant() const override { return m_classNames->foldsCase(); }

private:
    std::unique_ptr<ClassNameList> m_classNames;
};
