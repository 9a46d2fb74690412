/*
 * Passes log lines and decode requests to installed function pointers, which are atomics so that
 * one thread may install them while another logs.
 */
#include "dom/HostLog.h"

#include <atomic>

namespace {
std::atomic<HostLog::Writer> writer{nullptr};
std::atomic<HostLog::EnabledTest> enabledTest{nullptr};
std::atomic<HostLog::Decoder> decoder{nullptr};
}  // namespace

void HostLog::install(Writer write, EnabledTest enabled)
{
    writer = write;
    enabledTest = enabled;
}

bool HostLog::enabled()
{
    const EnabledTest test = enabledTest;
    // Without a test, an installed writer is enough.
    return writer.load() && (!test || test());
}

void HostLog::write(int level, const std::u16string& text, const char* file, int line)
{
    // The pointer is read once, so the one checked is the one called.
    if (const Writer write = writer; write && enabled())
        write(level, text, file, line);
}

void HostLog::installDecoder(Decoder decode)
{
    decoder = decode;
}

void HostLog::forwardEvent4(const char16_t* text, int length, std::u16string* answer)
{
    if (const Decoder decode = decoder; decode && text)
        decode(text, length, answer);
}
