// The decoding state of one document's bytes: the chosen encoding, where the choice came from,
// the codec in use and the bytes not yet decoded. Reference-counted; the document holds it.
#pragma once

#include "platform/Vector.h"
#include "platform/text/TextEncoding.h"

class DocumentTextDecoder {
public:
    // Count 1; null when the heap is full.
    static DocumentTextDecoder* create(const TextEncoding& encoding, int encodingSource);

    void ref() { ++refCount_; }
    void deref();
    int refCount() const { return refCount_; }

    // An encoding without a name changes nothing; sources 2, 3 and 4 keep only byte-based
    // encodings, and source 3 reads "x-user-defined" as "windows-1252".
    void setEncoding(const TextEncoding& encoding, int encodingSource);
    const TextEncoding& encoding() const { return encoding_; }
    int encodingSource() const { return encodingSource_; }
    TextCodec* codec() const { return codec_.get(); }

private:
    DocumentTextDecoder(const TextEncoding& encoding, int encodingSource)
        : encoding_(encoding), encodingSource_(encodingSource) {}

    int refCount_ = 1;
    TextEncoding encoding_;
    OwningTextCodec codec_;
    int encodingSource_;
    Vector<char> pendingBytes_;
};
