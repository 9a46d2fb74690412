// The canvas element: owner of its one 2D context.
#pragma once

#include <memory>

#include "html/canvas/CanvasRenderingContext2D.h"
#include "html/HTMLElement.h"

class HTMLCanvasElement : public HTMLElement {
public:
    HTMLCanvasElement(const QualifiedName& tag, Document* document)
        : HTMLElement(tag, document)
    {
    }
    // The context for exactly "2d", made on the first call; null for any other type.
    CanvasRenderingContext2D* getContext(const String& type);

private:
    std::unique_ptr<CanvasRenderingContext2D> m_context;
};
