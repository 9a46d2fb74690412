/*
 * Offers the request's fields to callers as a C array of strings. Names and values are packed into
 * one malloc block, so a single free in cgiFreeVars releases them all and no string may be used
 * after that.
 */
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "cgi_request.h"
#include "gatewell.h"

namespace {

// One block: the pointer array (names and values alternating, a null name last), then the texts.
char** packFields(const std::vector<gatewell::FormField>& fields) {
    // Two pointers per field and one for the closing null. With 8-byte pointers the single field
    // a=1 takes 24 bytes plus 4 for its two terminated texts; no fields still give a block, unlike
    // the null for failure.
    size_t pointers = fields.size() * 2 + 1;
    size_t bytes = pointers * sizeof(char*);
    for (const auto& [name, value] : fields)
        bytes += name.size() + value.size() + 2;
    auto* block = static_cast<char**>(std::malloc(bytes));
    if (!block)
        return nullptr;
    char* text = reinterpret_cast<char*>(block + pointers);
    size_t slot = 0;
    for (const auto& [name, value] : fields)
        for (const std::string* part : {&name, &value}) {
            std::memcpy(text, part->c_str(), part->size() + 1);
            block[slot++] = text;
            text += part->size() + 1;
        }
    block[slot] = nullptr;
    return block;
}

}  // namespace

char** cgiGetVars(CharEncoding, bool keepBody, unsigned char** body, long* bodyLength) {
    bool handOutBody = keepBody && body && bodyLength;
    std::string rawBody;
    auto fields = gatewell::readRequestFields(gatewell::RequestEnvironment::fromProcess(), STDIN_FILENO,
                                              handOutBody ? &rawBody : nullptr);
    if (!fields)
        return nullptr;
    char** vars = packFields(*fields);
    // The output parameters are written only here, so a caller must set them beforehand if it
    // reads or frees them after any other outcome.
    if (vars && handOutBody) {
        *body = static_cast<unsigned char*>(std::malloc(rawBody.size() + 1));
        if (*body)
            std::memcpy(*body, rawBody.c_str(), rawBody.size() + 1);
        *bodyLength = *body ? static_cast<long>(rawBody.size()) : 0;
    }
    return vars;
}

void cgiFreeVars(char** vars, unsigned char* body) {
    std::free(vars);
    std::free(body);
}
