/*
 * Supplies a distinct non-null pointer from a private byte's address.
 */
#include "page_frame_token.h"

namespace {
char token;
}  // namespace

PageFrame* pageFrameToken() { return reinterpret_cast<PageFrame*>(&token); }
