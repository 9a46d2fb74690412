/*
 * Manages the life of a document's decoding state and changes its encoding, adjusting the
 * requested one to the source it came from.
 */
#include "platform/text/DocumentTextDecoder.h"

#include <new>

#include "platform/String.h"

DocumentTextDecoder* DocumentTextDecoder::create(const TextEncoding& encoding, int encodingSource) {
    return new (std::nothrow) DocumentTextDecoder(encoding, encodingSource);
}

void DocumentTextDecoder::deref() {
    // The last reference deletes the object without the count ever reaching 0.
    if (refCount_ > 1)
        --refCount_;
    else
        delete this;
}

void DocumentTextDecoder::setEncoding(const TextEncoding& encoding, int encodingSource) {
    if (!encoding.isValid())
        return;
    // Has to precede the general case, which would also catch source 3.
    if (encodingSource == 3 && equalIgnoringCase(String(encoding.name()), "x-user-defined"))
        encoding_ = TextEncoding("windows-1252");
    else if (encodingSource == 2 || encodingSource == 3 || encodingSource == 4)
        encoding_ = encoding.closestByteBasedEquivalent();
    else
        encoding_ = encoding;
    // The codec was for the previous encoding, so it is dropped with it.
    codec_.reset();
    encodingSource_ = encodingSource;
}
