// Collects a string from pieces; yields the null string while nothing has been appended.
#pragma once

#include <vector>

#include "platform/String.h"

class StringBuilder {
public:
    void append(const String&);
    void append(char character);
    String toString() const;
    int length() const { return m_length; }

private:
    int m_length = -1;
    std::vector<String> m_pieces;
};
