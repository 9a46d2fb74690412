#include "html/canvas/CanvasRenderingContext2D.h"

#include <cstring>

using WebCore::ImageData;

CanvasRenderingContext2D::CanvasRenderingContext2D(HTMLCanvasElement* canvas) : m_canvas(canvas), m_states(1) {
    m_states.back().shadowColor = String("black");
    m_states.back().font = String("10px sans-serif");
}

CountedPtr<ImageData> CanvasRenderingContext2D::createImageData(int width, int height) const {
    CountedPtr<ImageData> image = ImageData::create(width, height);
    if (image && image->data())
        std::memset(image->data()->data(), 0, image->data()->length());
    return image;
}

CountedPtr<ImageData> CanvasRenderingContext2D::getImageData(float, float, int width, int height) const {
    return createImageData(width, height);
}

