// A fresh SQLite file in a private temporary folder, built from an SQL script.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "os/utf8_conversion.h"

class SqliteFile {
public:
    explicit SqliteFile(const char* script) {
        // A writable array and not a literal, because mkdtemp puts the generated name over the X
        // characters.
        char folder[] = "/tmp/cgiado-XXXXXX";
        folder_ = ::mkdtemp(folder) ? folder : "";
        path_ = folder_ + "/recordset.db";
        sqlite3* database = nullptr;
        // ok_ stays false when the file cannot be opened or a statement of the script fails;
        // execution stops at the first error.
        if (sqlite3_open(path_.c_str(), &database) == SQLITE_OK)
            ok_ = sqlite3_exec(database, script, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(database);
    }
    ~SqliteFile() {
        // The file has to go first, as rmdir removes only an empty folder.
        std::remove(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }
    std::u16string widePath() const { return OS::wideFromUtf8(path_); }
    std::u16string connectionString() const { return u"Data Source=" + widePath() + u";"; }

private:
    std::string folder_;
    std::string path_;
    bool ok_ = false;
};
