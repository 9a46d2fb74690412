// The benchmark corpus of the HTML parser: pages nobody here wrote (Debian's python3.11-doc
// HTML), as UTF-8 bytes and as UTF-16 text. They are read from the folder LUMO_PARSE_CORPUS names
// (`./lumo bench` fetches the package into a cache folder and sets it), else from where the
// installed package keeps them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/utf8_conversion.h"
#include "platform/String.h"

namespace benchcorpus {

inline std::string corpusFolder()
{
    const char* folder = std::getenv("LUMO_PARSE_CORPUS");
    return folder && *folder ? folder : "/usr/share/doc/python3.11/html";
}

inline std::string missingCorpusAdvice()
{
    return "no pages under " + corpusFolder() + ": run the benchmark through ./lumo bench, which fetches them";
}

struct Page {
    std::string bytes;
    String text;
};

inline std::vector<Page>& corpus()
{
    static std::vector<Page> pages = [] {
        std::vector<Page> loaded;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(corpusFolder(), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().extension() != ".html")
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            Page page;
            page.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const std::u16string wide = OS::wideFromUtf8(page.bytes);
            page.text = String(wide.data(), static_cast<unsigned>(wide.size()));
            loaded.push_back(std::move(page));
        }
        return loaded;
    }();
    return pages;
}

inline int64_t corpusBytes()
{
    int64_t total = 0;
    for (const Page& page : corpus())
        total += static_cast<int64_t>(page.bytes.size());
    return total;
}

}  // namespace benchcorpus
