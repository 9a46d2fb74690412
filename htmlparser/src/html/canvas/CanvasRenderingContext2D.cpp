/*
 * Keeps a stack of drawing states that begins with one entry, gives that entry its default shadow
 * colour and font, and answers pixel requests with newly made data.
 */
#include "html/canvas/CanvasRenderingContext2D.h"

using WebCore::ImageData;

CanvasRenderingContext2D::CanvasRenderingContext2D(HTMLCanvasElement* canvas) : m_canvas(canvas), m_states(1) {
    m_states.back().shadowColor = String("black");
    m_states.back().font = String("10px sans-serif");
}

// The pixels come zero-filled.
CountedPtr<ImageData> CanvasRenderingContext2D::createImageData(int width, int height) const {
    return ImageData::create(width, height);
}

CountedPtr<ImageData> CanvasRenderingContext2D::getImageData(float, float, int width, int height) const {
    return createImageData(width, height);
}

