/*
 * Checks form parsing at two levels: decodeFormFields works on text alone, while readRequestFields
 * first picks the query or the body by method, content type and declared length. In both, an empty
 * optional means refusal, which differs from a list without fields.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "cgi_request.h"
#include "form_decoding.h"

namespace {

using gatewell::FormField;
using Fields = std::vector<FormField>;

TEST(FormDecoding, SplitsAndDecodes) {
    // A pair splits at its first "=", so "k=a=b" gives "k" and "a=b". The empty piece in "&&"
    // vanishes, but "=v" keeps its empty name. A "%" without two hex digits stays as written.
    struct Case {
        const char* text;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"UID=a+b%41%6a", {{"UID", "a bAj"}}},
        {"x&&=v&y=", {{"x", ""}, {"", "v"}, {"y", ""}}},
        {"k=a=b", {{"k", "a=b"}}},
        {"p=%zz%4%", {{"p", "%zz%4%"}}},
        {"t=%09%0D%0a", {{"t", "\t\r\n"}}},
        {"%55id=%FF", {{"Uid", "\xFF"}}},
    };
    for (const auto& c : cases) {
        auto fields = gatewell::decodeFormFields(c.text);
        ASSERT_TRUE(fields) << c.text;
        EXPECT_EQ(*fields, c.fields) << c.text;
    }
}

TEST(FormDecoding, NulBytesAreRefused) {
    EXPECT_FALSE(gatewell::decodeFormFields("a=%00"));
    EXPECT_FALSE(gatewell::decodeFormFields("%00=1"));
    // The explicit length keeps the NUL and the "c" in the view; taken from the bare literal, it
    // would end at "b".
    EXPECT_FALSE(gatewell::decodeFormFields(std::string_view("a=b\0c", 5)));
}

class PostBody : public ::testing::Test {
protected:
    std::optional<Fields> Read(gatewell::RequestEnvironment env, const std::string& body) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        // The whole body is written before the reader starts, so it must fit the pipe's buffer, by
        // default 65536 bytes on Linux, or this call blocks.
        EXPECT_EQ(write(fds[1], body.data(), body.size()), static_cast<ssize_t>(body.size()));
        // Gives the reader an end of file. Without it, a body of 3 bytes declared as 4 would make
        // the read wait forever.
        close(fds[1]);
        auto fields = gatewell::readRequestFields(env, fds[0]);
        close(fds[0]);
        return fields;
    }
};

TEST_F(PostBody, MethodTypeAndLengthRules) {
    const std::string form = "application/x-www-form-urlencoded";
    // The environment lists method, query, content type and length. POST ignores the query and
    // takes just the declared bytes: 3 of "b=2&c=3" give "b=2". No length means no fields, a body
    // shorter than declared is refused, and so is 65537 whatever was sent.
    struct Case {
        gatewell::RequestEnvironment env;
        std::string body;
        std::optional<Fields> fields;
    } cases[] = {
        {{"GET", "a=1", {}, {}}, "", Fields{{"a", "1"}}},
        {{"get", {}, {}, {}}, "", Fields{}},
        {{{}, "a=1", {}, {}}, "", std::nullopt},
        {{"DELETE", "a=1", {}, {}}, "", std::nullopt},
        {{"POST", "q=1", form, "3"}, "b=2", Fields{{"b", "2"}}},
        {{"POST", {}, "Application/X-WWW-Form-Urlencoded;charset=utf-8", "3"}, "b=2", Fields{{"b", "2"}}},
        {{"POST", {}, form, "3"}, "b=2&c=3", Fields{{"b", "2"}}},
        {{"POST", {}, form, {}}, "b=2", Fields{}},
        {{"POST", {}, form, "4"}, "b=2", std::nullopt},
        {{"POST", {}, form, "-1"}, "b=2", std::nullopt},
        {{"POST", {}, form + "x", "3"}, "b=2", std::nullopt},
        {{"POST", {}, "multipart/form-data", "3"}, "b=2", std::nullopt},
        {{"POST", {}, {}, "3"}, "b=2", std::nullopt},
        {{"POST", {}, form, "65537"}, std::string(100, 'a'), std::nullopt},
        {{"POST", {}, form, "99999999999999999999"}, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.env, c.body), c.fields) << c.env.method.value_or("(none)") << " " << c.body;
}

TEST_F(PostBody, LimitIsInclusive) {
    // "v=" takes two bytes, so the body is exactly kMaxBodyBytes long.
    std::string body = "v=" + std::string(gatewell::kMaxBodyBytes - 2, 'z');
    auto fields = Read({"POST", {}, "application/x-www-form-urlencoded", std::to_string(body.size())}, body);
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 1u);
    EXPECT_EQ((*fields)[0].second.size(), gatewell::kMaxBodyBytes - 2);
}

}  // namespace
