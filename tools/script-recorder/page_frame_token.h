// A page frame for documents parsed outside a page: with a frame a document makes attribute
// listeners and runs written scripts. The parser and the DOM only test the pointer and pass it
// on, so it points at no frame and must never be looked into.
#pragma once

class PageFrame;

PageFrame* pageFrameToken();
