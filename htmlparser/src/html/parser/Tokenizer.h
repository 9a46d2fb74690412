// The interface a document keeps for its tokenizers.
#pragma once

#include "html/parser/SegmentedInput.h"

// Apart from the pure virtual calls, the defaults describe a tokenizer that runs no scripts, takes
// no raw data and knows no position, which it reports as -1.
class Tokenizer {
public:
    virtual ~Tokenizer() = default;
    virtual void write(const SegmentedInput& source, bool appendData) = 0;
    virtual void finish(bool keepOpen) = 0;
    virtual bool isWaitingForScripts() const = 0;
    // isStopped() reads only this flag, so an override must set it or call this version for the
    // stop to be seen.
    virtual void stopParsing() { m_stopped = true; }
    virtual bool processingData() const { return false; }
    virtual int executingScript() const { return 0; }
    virtual void addToCounter(int count) = 0;
    virtual bool wantsRawData() const { return false; }
    virtual bool writeRawData(const char*, int) { return false; }
    virtual bool wellFormed() const { return true; }
    virtual int lineNumber() const { return -1; }
    virtual int columnNumber() const { return -1; }
    virtual void executeScriptsWaitingForStylesheets() {}
    virtual bool isHTMLTokenizer() const { return false; }

    bool isStopped() const { return m_stopped; }

protected:
    bool m_stopped = false;
    bool m_lastWriteFromScript = false;
    int m_sourceOffsetBase = 0;
};
