// Stand-in for the canvas 2D context: it keeps its canvas element and a state stack that holds
// the initial state.
#pragma once

#include "platform/String.h"
#include "platform/Vector.h"

class Element;

class CanvasRenderingContext2D {
public:
    struct State {
        String fillStyle;
        String strokeStyle;
    };

    explicit CanvasRenderingContext2D(Element* canvas)
        : m_canvas(canvas)
    {
        m_stateStack.append(State());
    }
    Element* canvas() const { return m_canvas; }
    size_t stateCount() const { return m_stateStack.size(); }

private:
    Element* m_canvas;
    Vector<State, 1> m_stateStack;
};
