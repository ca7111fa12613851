/*
 * Cuts a line into tokens in one pass from left to right, choosing the token type from the
 * character at the current position. A single ordered table holds operators and keywords alike:
 * whole words are looked up in it after they are read, and characters that start nothing else are
 * compared with its entries. Construction enters the operators first, so keywords registered later
 * are numbered after them. The scan reads the table but never changes it.
 */
#include "Tokenizer.h"
#include "Log.h"
#include <cstdlib>

// The number is copied only for the two numeric kinds; otherwise value keeps its zeroed default. A
// token whose kind was changed after SetInt or SetDouble therefore loses its number in a copy.
CScanToken::CScanToken(const CScanToken& other) : kind(other.kind), text(other.text) {
    if (kind == kTokenInteger || kind == kTokenDecimal) value = other.value;
}

CScanToken& CScanToken::operator=(const CScanToken& other) {
    kind = other.kind;
    text = other.text;
    // Clears the number left from the previous contents, since the next line overwrites it only
    // for numeric kinds.
    value = Value();
    if (kind == kTokenInteger || kind == kTokenDecimal) value = other.value;
    return *this;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits count here too, but Tokenize tests IsDigit first, so a digit can continue an identifier
// and never begin one.
bool IsIdentifierChar(char c) {
    if (c == '_' || IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    // The German letters of Windows-1252: ä ö ü Ä Ö Ü ß.
    switch (static_cast<u8>(c)) {
    case 0xE4: case 0xF6: case 0xFC: case 0xC4: case 0xD6: case 0xDC: case 0xDF:
        return true;
    default:
        return false;
    }
}

void RemoveKind(std::list<CScanToken>& tokens, u32 kind) {
    tokens.remove_if([kind](const CScanToken& token) { return token.kind == kind; });
}

} // namespace

CTokenizer::CTokenizer() { RegisterOperators(); }

// Registering never fails: the caller must use the returned id, which differs from the given one
// when the text was already present. The counter can be raised through the set's const iterator
// because it is mutable.
u32 CTokenizer::AddOperator(const u32& id, const CTokenText& text) {
    auto found = table_.find(text);
    if (found != table_.end()) {
        ++found->useCount;
        return found->id;
    }
    // A fresh entry takes the id from the parameter, not from text.id, and starts its count at one
    // whatever the caller's object holds.
    CTokenText entry(text.text, id);
    entry.useCount = 1;
    table_.insert(entry);
    return id;
}

// Ids do not follow the table's text order, so the highest one has to be searched for. With just
// the operators present it is 27, and the first new keyword becomes 28. For a text already in the
// table the computed id is discarded.
u32 CTokenizer::AddKeyword(const CTokenText& text) {
    u32 highest = 0;
    for (const CTokenText& entry : table_)
        if (entry.id > highest) highest = entry.id;
    return AddOperator(highest + 1, text);
}

// The id comes from the position in the string: '(' is 8, ')' is 9, and '!' in twentieth place is
// 27. Reordering the string renumbers the token kinds.
void CTokenizer::RegisterOperators() {
    if (!table_.empty()) return;
    const char operators[] = "()[]{}:.+-;,*/|#=<>!";
    u32 id = kTokenFirstOperator;
    for (const char* c = operators; *c; ++c, ++id) AddOperator(id, CTokenText(std::string(1, *c)));
}

void CTokenizer::RemoveNewlines(std::list<CScanToken>& tokens) { RemoveKind(tokens, kTokenNewline); }

void CTokenizer::RemoveComments(std::list<CScanToken>& tokens) { RemoveKind(tokens, kTokenComment); }

// The order of the branches matters: comments are recognised before the table is consulted, or
// their slashes would come back as '/' operators. Each branch moves p forward, which is what ends
// the loop.
std::list<CScanToken> CTokenizer::Tokenize(const std::string& line) {
    std::list<CScanToken> tokens;
    const std::size_t size = line.size();
    std::size_t p = 0;
    while (p < size) {
        const char c = line[p];
        const char next = p + 1 < size ? line[p + 1] : '\0';

        if (c == ' ' || c == '\t') {
            ++p;
        } else if (c == '"') {
            CScanToken token(kTokenString, std::string());
            ++p;
            while (p < size) {
                const char d = line[p++];
                if (d == '"') break;
                if (d == '\r' || d == '\n') {
                    Log("Tokenizer: Fehler! Zeilenumbruch innerhalb einer Konstanten!");
                    Log("\"%s\"...", token.text.c_str());
                    token.kind = kTokenOther;
                    break;
                }
                if (d == '\\' && escapes_) {
                    // A backslash as the very last character is dropped. Text that ends without a
                    // closing quote still gives a string token.
                    if (p == size) break;
                    const char escaped = line[p++];
                    // Any character other than n, r and t stands for itself, so \" puts a quote
                    // into the text without ending the constant.
                    token.text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
                } else {
                    token.text += d;
                }
            }
            tokens.push_back(token);
        } else if (c == '/' && next == '/') {
            const std::size_t end = line.find_first_of("\r\n", p);
            // Stops in front of the line break, which then becomes a token of its own.
            const std::size_t stop = end == std::string::npos ? size : end;
            tokens.emplace_back(kTokenComment, line.substr(p, stop - p));
            p = stop;
        } else if (c == '/' && next == '*') {
            const std::size_t end = line.find("*/", p + 2);
            const std::size_t stop = end == std::string::npos ? size : end;
            tokens.emplace_back(kTokenComment, line.substr(p, stop - p) + "*/");
            p = end == std::string::npos ? size : end + 2;
        } else if (c == '\r' && next == '\n') {
            tokens.emplace_back(kTokenNewline, "\n");
            p += 2;
        } else if (c == '\n') {
            tokens.emplace_back(kTokenNewline, "\n");
            ++p;
        } else if (IsDigit(c)) {
            // Takes digits and points in any mix: "1.2.3" is one decimal token whose text is
            // complete and whose number is 1.2. A sign is not included, so "-5" gives the '-'
            // operator and the integer 5.
            const std::size_t start = p;
            bool decimal = false;
            while (p < size && (IsDigit(line[p]) || line[p] == '.')) decimal |= line[p++] == '.';
            CScanToken token(decimal ? kTokenDecimal : kTokenInteger, line.substr(start, p - start));
            if (decimal)
                token.SetDouble(std::atof(token.text.c_str()));
            else
                token.SetInt(std::atoi(token.text.c_str()));
            tokens.push_back(token);
        } else if (IsIdentifierChar(c)) {
            const std::size_t start = p;
            while (p < size && IsIdentifierChar(line[p])) ++p;
            CScanToken token(kTokenIdentifier, line.substr(start, p - start));
            // The whole word is looked up, case-sensitively, so a keyword is not found inside a
            // longer identifier.
            auto found = table_.find(CTokenText(token.text));
            if (found != table_.end()) token.kind = found->id;
            tokens.push_back(token);
        } else {
            // The first entry, in table order, whose text stands at p. An empty text would
            // match everywhere without moving on, so it never matches.
            const CTokenText* match = nullptr;
            // A text sorts before its own extensions, so if both "<" and "<=" were registered, "<"
            // would be matched first.
            for (const CTokenText& entry : table_) {
                if (!entry.text.empty() && line.compare(p, entry.text.size(), entry.text) == 0) {
                    match = &entry;
                    break;
                }
            }
            if (match) {
                tokens.emplace_back(match->id, match->text);
                p += match->text.size();
            } else {
                tokens.emplace_back(kTokenOther, std::string(1, c));
                ++p;
            }
        }
    }
    return tokens;
}
