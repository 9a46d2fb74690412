// A base for objects that a script's text can make in numbers (style rules, declarations, values,
// selectors, media queries): each one made with new counts its whole size in the native memory
// budget until it is deleted. The count never refuses (see NativeMemoryBudget::require). Objects
// kept inside other blocks are the holder's to count.
#pragma once

#include <cstddef>

class BudgetCountedObject {
public:
    static void* operator new(size_t bytes);
    static void operator delete(void* object);

protected:
    BudgetCountedObject() = default;
    ~BudgetCountedObject() = default;
};
