// The fixture of the DOM tests: a fresh library around each test, every node freed at its end.
#pragma once

#include <gtest/gtest.h>

#include <pthread.h>

#include <initializer_list>
#include <utility>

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

    // Adds an HTML element with the attributes below the parent, as the parser does.
    Element* addElement(Node* parent, const char* localName,
                        std::initializer_list<std::pair<const char*, const char*>> attributes = {})
    {
        CountedPtr<Element> made = element(document.get(), localName);
        ExceptionCode ec = 0;
        for (const auto& attribute : attributes)
            made->setAttribute(attribute.first, attribute.second, ec);
        parent->parserAddChild(made);
        return made.get();
    }

    CountedPtr<Document> document;
    CountedPtr<Element> root;
};

// Runs the function on a thread with a 512 KiB stack and waits for it.
inline void runOnSmallStack(void* (*function)(void*), void* argument, void** result)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, function, argument), 0);
    pthread_join(thread, result);
    pthread_attr_destroy(&attributes);
}

}  // namespace domtest
