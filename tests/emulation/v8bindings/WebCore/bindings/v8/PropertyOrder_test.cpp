/*
 * Compares the own property names script sees on an interface's instance, prototype and
 * constructor, and their order, with a list read from a data file. Each line of the file becomes
 * one record, and a single test joins the names in script and compares them as text, so a missing,
 * extra or moved name fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BindingsTestIsolate.h"

namespace {

using bindingstest::BindingsTest;

struct OrderLine {
    std::string interfaceName;
    std::string instance;
    std::string prototype;
    std::string constructor;
};

// A line "X;a,b;;c" gives instance "a,b", an empty prototype and constructor "c". A file that
// cannot be opened gives an empty list.
std::vector<OrderLine> readOrderFile() {
    std::vector<OrderLine> lines;
    std::ifstream file(LUMO_PROPERTY_ORDER_FILE);
    std::string text;
    while (std::getline(file, text)) {
        if (text.empty() || text[0] == '#')
            continue;
        std::stringstream fields(text);
        OrderLine line;
        std::getline(fields, line.interfaceName, ';');
        std::getline(fields, line.instance, ';');
        std::getline(fields, line.prototype, ';');
        std::getline(fields, line.constructor, ';');
        lines.push_back(line);
    }
    return lines;
}

class PropertyOrderTest : public BindingsTest {
protected:
    void SetUp() override {
        BindingsTest::SetUp();
        installConstructors();
        // The skipped names are left out on all three objects, so the file must not list them.
        run("function ownNames(o) {"
            "  var skip = ['length', 'name', 'arguments', 'caller', 'prototype', 'constructor'];"
            "  return Object.getOwnPropertyNames(o).filter(function(n) { return skip.indexOf(n) < 0; }).join();"
            "}");
    }
    std::string ownNames(const std::string& expression) { return run(("ownNames(" + expression + ")").c_str()); }
};

TEST_F(PropertyOrderTest, OwnNamesFollowTheInterfaceTables) {
    const std::vector<OrderLine> lines = readOrderFile();
    // Without this an unreadable file would pass with nothing compared.
    ASSERT_FALSE(lines.empty());
    for (const OrderLine& line : lines) {
        const std::string& name = line.interfaceName;
        EXPECT_EQ(ownNames("new " + name + "()"), line.instance) << name;
        EXPECT_EQ(ownNames(name + ".prototype"), line.prototype) << name;
        EXPECT_EQ(ownNames(name), line.constructor) << name;
    }
}

}  // namespace
