/*
 * Checks how CTokenizer cuts a line into kinds, texts and number values, and how its table of
 * operators and keywords hands out ids. A word's id becomes the kind of its token, so the order of
 * registration decides the numbers expected here. Tokenize returns a list that RemoveNewlines and
 * RemoveComments then thin out in place. ExpectTokens compares such a list with the expected one,
 * and CaptureMonitor catches the logged messages.
 */
#include "quellax/core/Tokenizer.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Expected {
    u32 kind;
    std::string text;
    double value; // the number of kinds 2 and 3
};

void ExpectTokens(const std::list<CScanToken>& tokens, const std::vector<Expected>& expected,
                  const std::string& line) {
    // Must stop here on a difference, since the loop below would otherwise run past the end of a
    // shorter list. It leaves only this helper, not the calling test.
    ASSERT_EQ(expected.size(), tokens.size()) << "line: " << line;
    auto token = tokens.begin();
    for (std::size_t i = 0; i < expected.size(); ++i, ++token) {
        SCOPED_TRACE("line: " + line + ", token " + std::to_string(i));
        EXPECT_EQ(expected[i].kind, token->kind);
        EXPECT_EQ(expected[i].text, token->text);
        // The value is read only for the two number kinds; the zeros given for other kinds are not
        // compared.
        if (token->kind == kTokenInteger) {
            EXPECT_EQ(expected[i].value, token->GetInt());
        } else if (token->kind == kTokenDecimal) {
            EXPECT_DOUBLE_EQ(expected[i].value, token->GetDouble());
        }
    }
}

// The console registers its words first; "set" becomes the first keyword.
CTokenizer ConsoleTokenizer() {
    // A new table already holds the operators with kinds 8 to 27, so "set" becomes 28 and "inc"
    // 29.
    CTokenizer tokenizer;
    tokenizer.AddKeyword(CTokenText("set"));
    tokenizer.AddKeyword(CTokenText("inc"));
    return tokenizer;
}

struct LineCase {
    std::string line;
    std::vector<Expected> tokens;
};

TEST(Tokenizer, LinesSplitIntoTheirTokens) {
    // Single bytes above 0x7F, negative where char is signed. They must count as letters, so that
    // a word holding them stays one identifier.
    const std::string ae = "\xE4", sz = "\xDF";
    // CR LF gives one newline token of kind 6, a lone CR only kind 5. An open block comment gets
    // its closing mark added to the text. "1.2.3" stays one decimal token whose value stops at
    // 1.2, while "5x" splits into a number and an identifier. A sign or a leading dot is a token
    // of its own.
    const LineCase cases[] = {
        {"set x=3.5", {{28, "set", 0}, {1, "x", 0}, {24, "=", 0}, {3, "3.5", 3.5}}},
        {"inc\tcount", {{29, "inc", 0}, {1, "count", 0}}},
        {"x // note\n", {{1, "x", 0}, {7, "// note", 0}, {6, "\n", 0}}},
        {"a /* b */ c", {{1, "a", 0}, {7, "/* b */", 0}, {1, "c", 0}}},
        {"a /* open", {{1, "a", 0}, {7, "/* open*/", 0}}},
        {"\r", {{5, "\r", 0}}},
        {"\r\n", {{6, "\n", 0}}},
        {"a\nb", {{1, "a", 0}, {6, "\n", 0}, {1, "b", 0}}},
        {"1.2.3", {{3, "1.2.3", 1.2}}},
        {"-5", {{17, "-", 0}, {2, "5", 5}}},
        {"5x", {{2, "5", 5}, {1, "x", 0}}},
        {".5", {{15, ".", 0}, {2, "5", 5}}},
        {"2147483647", {{2, "2147483647", 2147483647.0}}},
        {"st" + ae + "rke gro" + sz, {{1, "st" + ae + "rke", 0}, {1, "gro" + sz, 0}}},
        {"f(a,b);", {{1, "f", 0}, {8, "(", 0}, {1, "a", 0}, {19, ",", 0}, {1, "b", 0}, {9, ")", 0}, {18, ";", 0}}},
        {"[]{}:+*|#<>!/", {{10, "[", 0}, {11, "]", 0}, {12, "{", 0}, {13, "}", 0}, {14, ":", 0}, {16, "+", 0},
                           {20, "*", 0}, {22, "|", 0}, {23, "#", 0}, {25, "<", 0}, {26, ">", 0}, {27, "!", 0},
                           {21, "/", 0}}},
        {"@ $", {{5, "@", 0}, {5, "$", 0}}},
        {"\"unterminated", {{4, "unterminated", 0}}},
        {"\"a\\nb\\tc\\rd\\\\\"", {{4, "a\nb\tc\rd\\", 0}}},
        {"\"end\\", {{4, "end", 0}}},
        {"", {}},
    };
    for (const LineCase& c : cases) {
        CTokenizer tokenizer = ConsoleTokenizer();
        ExpectTokens(tokenizer.Tokenize(c.line), c.tokens, c.line);
    }
}

TEST(Tokenizer, AnEscapedQuoteStaysInTheConstantOnlyWithEscapesOn) {
    const std::string line = "\"a\\\"b\"";
    CTokenizer tokenizer;
    EXPECT_TRUE(tokenizer.GetEscapes());
    ExpectTokens(tokenizer.Tokenize(line), {{4, "a\"b", 0}}, line);
    tokenizer.SetEscapes(false);
    // Without escapes the backslash is an ordinary character and the quote behind it ends the
    // constant. The "b" is then an identifier, and the last quote opens a constant with nothing in
    // it.
    ExpectTokens(tokenizer.Tokenize(line), {{4, "a\\", 0}, {1, "b", 0}, {4, "", 0}}, line);
}

TEST(Tokenizer, ALineBreakInsideAConstantCutsItAndIsLogged) {
    for (const char* breakChar : {"\n", "\r"}) {
        CaptureMonitor monitor;
        CTokenizer tokenizer;
        const std::string line = std::string("\"ab") + breakChar + "c";
        // The cut constant comes out as kind 5 instead of 4, and the break itself gives no newline
        // token.
        ExpectTokens(tokenizer.Tokenize(line), {{5, "ab", 0}, {1, "c", 0}}, line);
        EXPECT_EQ((std::vector<std::string>{"Tokenizer: Fehler! Zeilenumbruch innerhalb einer Konstanten!\n",
                                            "\"ab\"...\n"}),
                  monitor.Texts());
    }
}

TEST(Tokenizer, RegisteringATextAgainKeepsItsIdAndCountsTheUse) {
    CTokenizer tokenizer;
    EXPECT_EQ(20u, tokenizer.GetTable().size());
    EXPECT_EQ(28u, tokenizer.AddKeyword(CTokenText("set")));
    EXPECT_EQ(29u, tokenizer.AddKeyword(CTokenText("get")));
    EXPECT_EQ(28u, tokenizer.AddKeyword(CTokenText("set")));
    // The text is already known, so the id 99 is ignored and the old one returned.
    EXPECT_EQ(28u, tokenizer.AddOperator(99, CTokenText("set")));
    EXPECT_EQ(24u, tokenizer.AddOperator(40, CTokenText("=")));
    EXPECT_EQ(41u, tokenizer.AddOperator(41, CTokenText("<=")));
    // Numbering goes on behind 41, the id just given to "<=", and not behind the last keyword's
    // 29.
    EXPECT_EQ(42u, tokenizer.AddKeyword(CTokenText("then")));

    auto set = tokenizer.GetTable().find(CTokenText("set"));
    ASSERT_NE(tokenizer.GetTable().end(), set);
    // Two keyword calls and one operator call make three uses.
    EXPECT_EQ(3u, set->useCount);
    EXPECT_EQ(2u, tokenizer.GetTable().find(CTokenText("="))->useCount);

    // The operators are entered only into an empty table.
    tokenizer.RegisterOperators();
    // Still 2: one use from filling the table and one from the call above. A second filling would
    // have made it 3.
    EXPECT_EQ(2u, tokenizer.GetTable().find(CTokenText("="))->useCount);
    // The 20 operators plus "set", "get", "<=" and "then".
    EXPECT_EQ(24u, tokenizer.GetTable().size());
}

TEST(Tokenizer, LongerOperatorsMatchInTableOrder) {
    CTokenizer tokenizer;
    tokenizer.AddOperator(40, CTokenText("<="));
    // "<" sorts before "<=", so it is found first.
    ExpectTokens(tokenizer.Tokenize("a<=b"), {{1, "a", 0}, {25, "<", 0}, {24, "=", 0}, {1, "b", 0}}, "a<=b");
    // No shorter operator begins with "~", so here the two-character text is found. The single "~"
    // left over matches nothing and becomes kind 5.
    tokenizer.AddOperator(41, CTokenText("~="));
    ExpectTokens(tokenizer.Tokenize("~=~"), {{41, "~=", 0}, {5, "~", 0}}, "~=~");
}

TEST(Tokenizer, AnEmptyKeywordNeverMatches) {
    CTokenizer tokenizer;
    // An empty text is a prefix of any input; matching it would give a token that takes no
    // characters.
    tokenizer.AddKeyword(CTokenText(""));
    ExpectTokens(tokenizer.Tokenize("@"), {{5, "@", 0}}, "@");
}

TEST(Tokenizer, NewlinesAndCommentsAreRemovedInOrder) {
    CTokenizer tokenizer;
    // The line comment ends before its line feed, which stays a token of its own, so removing the
    // comment does not remove the newline and the two steps can be checked apart.
    auto tokens = tokenizer.Tokenize("a // c\nb /* d */\r\n");
    tokenizer.RemoveNewlines(tokens);
    ExpectTokens(tokens, {{1, "a", 0}, {7, "// c", 0}, {1, "b", 0}, {7, "/* d */", 0}}, "without newlines");
    tokenizer.RemoveComments(tokens);
    ExpectTokens(tokens, {{1, "a", 0}, {1, "b", 0}}, "without comments");
}

TEST(ScanToken, CopiesCarryTheValueOnlyForNumbers) {
    CScanToken number(kTokenInteger, "7");
    number.SetInt(7);
    CScanToken copy(number);
    EXPECT_EQ(7, copy.GetInt());
    CScanToken decimal(kTokenDecimal, "0.5");
    decimal.SetDouble(0.5);
    // Assignment has to replace both the kind and the value, since the target held an integer
    // until now.
    copy = decimal;
    EXPECT_DOUBLE_EQ(0.5, copy.GetDouble());
    EXPECT_EQ(0, CScanToken(kTokenIdentifier, "x").GetInt());
}

TEST(Tokenizer, GarbageBytesAlwaysTokenize) {
    CTokenizer tokenizer;
    std::string line;
    // The counter is an int because a char could not reach 256 and the loop would not end. The
    // bytes include zero, quotes, the backslash and both line breaks.
    for (int i = 0; i < 256; ++i) line += static_cast<char>(i);
    // The second copy lets the highest bytes be followed by the lowest, and every byte be met
    // again in whatever state the first pass left.
    line += line;
    std::size_t covered = 0;
    for (const CScanToken& token : tokenizer.Tokenize(line)) covered += token.text.size();
    // Asks only that the call returns and yields some text; which tokens come out is left open.
    EXPECT_GT(covered, 0u);
}

} // namespace
