#pragma once
// Splits a line of text into tokens: identifiers, keywords, numbers, string constants,
// one-character operators, line breaks and comments. The console registers its command
// words as keywords and hands every typed line to one tokenizer.
#include "Types.h"
#include <list>
#include <set>
#include <string>

// Token kinds. Operators and keywords come back with their table id as the kind.
enum TokenKind : u32 {
    kTokenIdentifier = 1, // an identifier that is not in the table
    kTokenInteger = 2,
    kTokenDecimal = 3,    // a number with a decimal point
    kTokenString = 4,     // the text between the quotes, escapes resolved
    kTokenOther = 5,      // a character that starts no token, or a constant cut by a line break
    kTokenNewline = 6,    // text: one line feed
    kTokenComment = 7,    // the whole comment with its markers
    kTokenFirstOperator = 8,
    kTokenLastOperator = 27,
    kTokenFirstKeyword = 28,
};

// One entry of the tokenizer's table: a text and the kind it produces.
class CTokenText {
public:
    CTokenText(const std::string& text = std::string(), u32 id = 0) : text(text), id(id) {}
    virtual ~CTokenText() = default;

    // Entries are ordered by their text alone, byte by byte.
    bool operator<(const CTokenText& other) const { return text < other.text; }

    std::string text;
    u32 id;
    // How often the text was registered. Not part of the ordering, so it may change while
    // the entry sits in the table.
    mutable u32 useCount = 0;
};

class CScanToken {
public:
    CScanToken() = default;
    CScanToken(u32 kind, const std::string& text) : kind(kind), text(text) {}
    CScanToken(const CScanToken& other);
    CScanToken& operator=(const CScanToken& other);
    virtual ~CScanToken() = default;

    // The number of a kTokenInteger or kTokenDecimal token; 0 for every other kind.
    s32 GetInt() const { return kind == kTokenInteger ? value.integer : 0; }
    f64 GetDouble() const { return kind == kTokenDecimal ? value.decimal : 0.0; }
    void SetInt(s32 number) { value.decimal = 0.0; value.integer = number; }
    void SetDouble(f64 number) { value.decimal = number; }

    u32 kind = 0;
    std::string text;

private:
    union Value {
        s32 integer;
        f64 decimal;
    } value = {};
};

class CTokenizer {
public:
    typedef std::set<CTokenText> TokenTable;

    // An empty table with the twenty operators; escapes on.
    CTokenizer();
    virtual ~CTokenizer() = default;

    // The id of text: an entry already in the table keeps its id and counts one more use;
    // a new one gets 1 + the highest id in the table.
    virtual u32 AddKeyword(const CTokenText& text);
    virtual std::list<CScanToken> Tokenize(const std::string& line);
    virtual void RemoveNewlines(std::list<CScanToken>& tokens);
    virtual void RemoveComments(std::list<CScanToken>& tokens);
    // Like AddKeyword, but a new entry takes the given id.
    virtual u32 AddOperator(const u32& id, const CTokenText& text);
    // Enters ( ) [ ] { } : . + - ; , * / | # = < > ! as ids 8 to 27, when the table is empty.
    virtual void RegisterOperators();

    const TokenTable& GetTable() const { return table_; }
    // Whether a backslash in a string constant escapes the next character.
    void SetEscapes(bool on) { escapes_ = on; }
    bool GetEscapes() const { return escapes_; }

private:
    TokenTable table_;
    bool escapes_ = true;
};
