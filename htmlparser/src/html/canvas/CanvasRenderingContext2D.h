// The 2D context of a canvas element: nothing is drawn; it keeps the state that scripts read
// back and hands out zero-filled pixel data.
#pragma once

#include <vector>

#include "platform/CountedPtr.h"
#include "platform/String.h"
#include "platform/buffers/ImageData.h"

class HTMLCanvasElement;

struct CanvasState {
    float lineWidth = 1.0f;
    float miterLimit = 10.0f;
    float shadowBlur = 0.0f;
    String shadowColor;
    float globalAlpha = 1.0f;
    bool flag1 = true;
    String font;
    bool flag2 = false;
};

class CanvasRenderingContext2D {
public:
    // The canvas owns the context; the context holds no reference on it.
    explicit CanvasRenderingContext2D(HTMLCanvasElement* canvas);
    CanvasRenderingContext2D(const CanvasRenderingContext2D&) = delete;
    CanvasRenderingContext2D& operator=(const CanvasRenderingContext2D&) = delete;

    HTMLCanvasElement* canvas() const { return m_canvas; }

    float lineWidth() const { return state().lineWidth; }
    float miterLimit() const { return state().miterLimit; }
    float globalAlpha() const { return state().globalAlpha; }
    String font() const { return state().font; }
    String shadowColor() const { return state().shadowColor; }
    void setShadowBlur(float blur) { state().shadowBlur = blur; }
    void setShadowColor(const String& color) { state().shadowColor = color; }
    // The shadow offsets and blur all read 0.
    float zeroShadowValue() const { return 0; }

    // width × height zero-filled pixels; null when the sizes are refused or memory is short.
    CountedPtr<WebCore::ImageData> createImageData(int width, int height) const;
    // x and y are not used.
    CountedPtr<WebCore::ImageData> getImageData(float x, float y, int width, int height) const;

private:
    CanvasState& state() { return m_states.back(); }
    const CanvasState& state() const { return m_states.back(); }

    HTMLCanvasElement* m_canvas;
    std::vector<CanvasState> m_states;
};

