/*
 * Makes the 2D context on first request and returns that same one afterwards.
 */
#include "html/HTMLCanvasElement.h"

CanvasRenderingContext2D* HTMLCanvasElement::getContext(const String& type)
{
    if (type != "2d")
        return nullptr;
    if (!m_context)
        m_context = std::make_unique<CanvasRenderingContext2D>(this);
    return m_context.get();
}
