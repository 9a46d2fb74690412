// The fixture of the DOM tests: a fresh library around each test, every node freed at its end.
#pragma once

#include <gtest/gtest.h>

#include "DomStandIns.h"

namespace domtest {

// Every test starts from a fresh library and ends with every node freed.
class DomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef NDEBUG
        m_nodesBefore = Node::liveNodeCount();
#endif
        startUp();
    }
    void TearDown() override
    {
#ifndef NDEBUG
        EXPECT_EQ(Node::liveNodeCount(), m_nodesBefore) << "nodes left alive";
#endif
        tearDown();
    }

private:
    int m_nodesBefore = 0;
};

// A fixture with an HTML document whose document element the parser added.
class HTMLDocumentTest : public DomTest {
protected:
    void SetUp() override
    {
        DomTest::SetUp();
        document = TestHTMLDocument::create();
        root = element(document.get(), "html");
        document->parserAddChild(root);
    }
    void TearDown() override
    {
        root = nullptr;
        document = nullptr;
        DomTest::TearDown();
    }
    CountedPtr<Element> elementWithId(const char* localName, const char* id)
    {
        CountedPtr<Element> made = element(document.get(), localName);
        ExceptionCode ec = 0;
        made->setAttribute("id", id, ec);
        return made;
    }

    CountedPtr<Document> document;
    CountedPtr<Element> root;
};

}  // namespace domtest
