/*
 * Reads XML text into a tree of elements and merges included schemas into it. Loading or parsing a
 * string runs one character loop that gathers text and tags; each finished tag is split into a
 * name and attributes and then opens, closes or adds an element. While parsing, pending_ owns the
 * unfinished top-level tree and open_ points at its innermost open element; only a successful
 * parse hands that tree to root_. Parents own their children, and the parent pointers merely refer
 * back. Accepted element names and loaded schema paths are shared by the whole process.
 */
#include "XML.h"
#include "FileStream.h"
#include "Log.h"
#include "TextHelpers.h"
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// Element names a validating document accepts, each with the schema element that
// declared it (null for the built-in names). Shared by every document, never emptied.
// The declarations are only remembered, never followed: their documents may be gone.
std::map<std::string, const CXMLElement*>& KnownNames() {
    // A function-local static is built on first use, so a document constructed during static
    // initialisation finds it ready.
    static std::map<std::string, const CXMLElement*> names;
    return names;
}

// Schema paths already merged into some document.
std::set<std::string>& LoadedSchemas() {
    static std::set<std::string> paths;
    return paths;
}

// "xml" is listed because the <?xml ...?> declaration passes the same name check as ordinary
// elements.
const char* const kBuiltInNames[] = {
    "xml", "xs:schema", "xs:include", "xs:element", "xs:attribute", "xs:attributeGroup", "xs:anyAttribute",
    "xs:annotation", "xs:documentation", "xs:restriction", "xs:extension", "xs:pattern", "xs:complexContent",
    "xs:simpleContent", "xs:complexType", "xs:simpleType", "xs:any", "xs:sequence", "xs:length",
    "xs:enumeration", "xs:totalDigits", "xs:fractionDigits", "xs:minInclusive", "xs:maxInclusive",
    "xs:minLength", "xs:maxLength",
};

bool StartsWith(const std::string& text, const char* prefix) {
    // compare clamps the count to the text's length, so a text shorter than the prefix simply
    // compares unequal.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    // The size test has to come first: the unsigned subtraction would wrap around for a text
    // shorter than the suffix.
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// Removes one enclosing pair of quote characters.
std::string Unquote(const std::string& text, char quote) {
    // The minimum of two keeps a lone quote character from counting as both ends.
    if (text.size() >= 2 && text.front() == quote && text.back() == quote) return text.substr(1, text.size() - 2);
    return text;
}

// Only text is folded, and only A to Z, so word must be given in lower case.
bool EqualsIgnoringCase(const std::string& text, const char* word) {
    if (text.size() != std::strlen(word)) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

} // namespace

// Turns "a &lt; b" into "a < b" in a single pass, so "&amp;lt;" becomes "&lt;" and is not decoded
// again. A reference that is not in the list disappears from the result, as does everything after
// an '&' that no ';' follows.
std::string DecodeXMLEntities(const std::string& text) {
    static const struct {
        const char* name;
        char character;
    } kEntities[] = {{"lt", '<'}, {"amp", '&'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};

    std::string decoded;
    decoded.reserve(text.size());
    bool inReference = false;
    std::string reference;
    for (char c : text) {
        if (!inReference) {
            if (c == '&') {
                inReference = true;
                reference.clear();
            } else {
                decoded += c;
            }
        } else if (c == ';') {
            inReference = false;
            for (const auto& entity : kEntities)
                if (EqualsIgnoringCase(reference, entity.name)) decoded += entity.character;
        } else if (c != '&') {
            reference += c;
        }
    }
    return decoded;
}

// ---------------------------------------------------------------------------------------
// CXMLElement

CXMLElement::CXMLElement(const std::string& name, const std::string& value) : name_(name) { SetValue(value); }

// Copies the element's own data only; the children and the place in the tree stay with other.
CXMLElement::CXMLElement(const CXMLElement& other)
    : value_(other.value_), cdata_(other.cdata_), attributes_(other.attributes_), name_(other.name_) {}

// Replaces the element's own data while its children and parent remain, so assigning to an element
// inside a tree leaves the tree's shape alone.
CXMLElement& CXMLElement::operator=(const CXMLElement& other) {
    if (this != &other) {
        value_ = other.value_;
        cdata_ = other.cdata_;
        attributes_ = other.attributes_;
        name_ = other.name_;
    }
    return *this;
}

CXMLElement::~CXMLElement() {
    // Takes the subtree apart without recursion, however deeply a file nests.
    ChildList doomed;
    doomed.swap(children_);
    while (!doomed.empty()) {
        std::unique_ptr<CXMLElement> element = std::move(doomed.back());
        doomed.pop_back();
        // The children move to the work list before their parent is destroyed, so each destructor
        // call started here finds an empty child list and goes no deeper.
        for (auto& child : element->children_) doomed.push_back(std::move(child));
        element->children_.clear();
    }
}

// A missing attribute and one with an empty value both give an empty string.
std::string CXMLElement::GetAttribute(const std::string& key) const {
    for (const auto& attribute : attributes_)
        if (attribute.first == key) return attribute.second;
    return std::string();
}

void CXMLElement::SetAttribute(const std::string& key, const std::string& value) {
    for (auto& attribute : attributes_) {
        if (attribute.first == key) {
            attribute.second = value;
            return;
        }
    }
    attributes_.emplace_back(key, value);
}

CXMLElement* CXMLElement::FirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }

// Searches the parent's list from the start, so each step costs time in proportion to the number
// of siblings. The last child and an element without a parent give null. Writing i + 1 < size()
// avoids the wrap of size() - 1 on an empty list.
CXMLElement* CXMLElement::NextSibling(const CXMLElement* element) {
    if (!element || !element->parent_) return nullptr;
    const ChildList& siblings = element->parent_->children_;
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i].get() == element) return siblings[i + 1].get();
    return nullptr;
}

// Goes down first, then sideways, then up until some ancestor has a next sibling. For a holding b
// and d, with c inside b, the order is a, b, c, d and then null.
CXMLElement* CXMLElement::NextInDocument(const CXMLElement* element) {
    if (!element) return nullptr;
    if (CXMLElement* child = element->FirstChild()) return child;
    for (; element; element = element->parent_)
        if (CXMLElement* next = NextSibling(element)) return next;
    return nullptr;
}

// The element itself is tested as well. Children are pushed last to first, so the first child is
// popped next and the earliest match in document order wins.
CXMLElement* CXMLElement::FindElement(const std::string& name) {
    // Depth first with a stack of its own, so that deep trees cannot exhaust the thread's.
    std::vector<CXMLElement*> stack(1, this);
    while (!stack.empty()) {
        CXMLElement* element = stack.back();
        stack.pop_back();
        if (element->name_ == name) return element;
        for (auto child = element->children_.rbegin(); child != element->children_.rend(); ++child)
            stack.push_back(child->get());
    }
    return nullptr;
}

// Takes ownership: child must come from new and must not belong to another element or smart
// pointer.
void CXMLElement::AddChild(CXMLElement* child) {
    if (!child) return;
    child->parent_ = this;
    children_.emplace_back(child);
}

// Moves this element's children to the end of target's list, keeping their order. The parent
// pointers must change along with the ownership, because NextSibling and the closing of tags
// follow them.
void CXMLElement::AdoptChildren(CXMLElement* target) {
    if (!target || target == this) return;
    for (auto& child : children_) {
        child->parent_ = target;
        target->children_.push_back(std::move(child));
    }
    // The moved entries are null pointers by now and must not stay in the list.
    children_.clear();
}

// Expects text as it stands in a file: an '&' in plain text would be read as the start of a
// reference. SetCData stores its text unchanged.
void CXMLElement::SetValue(const std::string& text) {
    cdata_ = false;
    value_ = DecodeXMLEntities(text);
}

void CXMLElement::SetCData(const std::string& text) {
    cdata_ = true;
    value_ = text;
}

void CXMLElement::AppendValue(const std::string& text) {
    cdata_ = false;
    value_ += DecodeXMLEntities(text);
}

// The escaped form is the reverse of what SetValue reads. A CDATA value comes back in the shape in
// which Parse passes it to ParseTag, without the outer angle brackets.
std::string CXMLElement::GetValue(bool escaped) const {
    if (!escaped) return value_;
    if (cdata_) return "![CDATA[" + value_ + "]]";
    std::string text;
    text.reserve(value_.size());
    for (char c : value_) {
        switch (c) {
        case '<': text += "&lt;"; break;
        case '&': text += "&amp;"; break;
        case '>': text += "&gt;"; break;
        case '\'': text += "&apos;"; break;
        case '"': text += "&quot;"; break;
        default: text += c; break;
        }
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// CXML

CXML::CXML(bool validate) : validate_(validate) {
    if (!validate) return;
    // emplace leaves existing entries alone, so a later document does not reset a declaration
    // already recorded under one of these names.
    for (const char* name : kBuiltInNames) KnownNames().emplace(name, nullptr);
}

CXML::~CXML() = default;

void CXML::Clear() {
    root_.children_.clear();
    open_ = nullptr;
    pending_.reset();
}

// Does not call Clear, unlike LoadStream: a successful parse adds its element after those already
// in the document.
bool CXML::ParseString(const char* text, u32 length) {
    if (!text) return false;
    return FinishParse(Parse(text, length));
}

bool CXML::FinishParse(bool parsed) {
    // Attached only now, so during the parse the top-level element has no parent and closing it
    // sets open_ back to null.
    if (parsed && pending_) root_.AddChild(pending_.release());
    // A failed parse takes everything it built with it.
    pending_.reset();
    // It may still point into the tree, when the text ended with elements open or the parse
    // failed, and the next parse must start without an open element.
    open_ = nullptr;
    return parsed;
}

CXMLElement* CXML::FindElement(const std::string& name) const {
    // Document order, as NextInDocument walks it from FirstNode.
    for (const auto& element : root_.children_)
        if (CXMLElement* found = element->FindElement(name)) return found;
    return nullptr;
}

bool CXML::IsKnownElement(const CXMLElement* element) const {
    if (!validate_) return true;
    return element && KnownNames().count(element->GetName()) != 0;
}

// From here on every validating document accepts the declared name. A second declaration of the
// same name replaces the remembered element.
void CXML::AddKnownType(const CXMLElement* element) {
    if (!validate_ || !element) return;
    if (element->GetName() != "xs:element" && element->GetName() != "xs:simpleType") return;
    const std::string name = element->GetAttribute("name");
    if (name.empty()) return;
    Log("AddKnownType %s", name.c_str());
    KnownNames()[name] = element;
}

// The length checks only log; substr itself shortens a length that reaches past the end. The start
// needs the explicit return, because substr throws when it lies beyond the end.
std::string CXML::SubStr(const std::string& text, u32 start, u32 length) {
    const u32 size = static_cast<u32>(text.size());
    if (start >= size) Log("SubStr Offset zu gross!");
    if (length >= 1000000) Log("L\xE4nge zu gross");
    if (static_cast<u32>(start + length) > size) Log("L\xE4nge \xFC" "ber den Originalstring raus!");
    if (start >= size) return std::string();
    return text.substr(start, length);
}

std::string CXML::SubStr(const std::string& text, u32 start) {
    if (start >= text.size()) {
        Log("SubStr Offset zu gross!");
        return std::string();
    }
    return text.substr(start);
}

// A scanner with three states: plain text, inside a tag, and inside a CDATA section. The first
// error ends the loop and fails the whole parse.
bool CXML::Parse(const char* text, std::size_t length) {
    ++nesting_;
    text_.clear();
    bool inTag = false;
    bool inCData = false;
    u32 closingBrackets = 0; // "]" in a row inside a CDATA section
    std::string tag;
    bool parsed = true;
    for (std::size_t i = 0; i < length && parsed; ++i) {
        const char c = text[i];
        if (inCData) {
            tag += c;
            closingBrackets = c == ']' ? closingBrackets + 1 : 0;
            // The two brackets are already in tag, and the '>' that follows ends the tag in the
            // ordinary way. Until then '<' and '>' are plain content.
            if (closingBrackets == 2) inCData = false;
        } else if (inTag && tag.empty() && c == '!' && length - i > 7 && std::memcmp(text + i + 1, "[CDATA[", 7) == 0) {
            tag += "![CDATA[";
            // Seven more characters are skipped here and the loop's own step passes the '!'.
            i += 7;
            inCData = true;
            closingBrackets = 0;
        } else if (c == '<') {
            if (inTag) {
                Log("Parse Error: Tag not closed");
                parsed = false;
            }
            inTag = true;
            tag.clear();
        } else if (c == '>') {
            if (!inTag) {
                Log("Parse Error: Tag not opened");
                parsed = false;
            } else if (!ParseTag(tag)) {
                Log("Error parsing tag (%s)", tag.c_str());
                parsed = false;
            } else {
                inTag = false;
                text_.clear();
            }
        } else if (inTag) {
            tag += c;
        } else if (static_cast<u8>(c) >= 32) {
            // Control characters, line breaks included, are dropped and not replaced by a space:
            // "a", a line feed and "b" give "ab". The cast keeps bytes from 128 up from counting
            // as negative where char is signed.
            text_ += c;
        }
    }
    // A document that ends inside a tag counts as read up to there.
    --nesting_;
    return parsed;
}

// Works on the text between the angle brackets, held by value because the markers are cut off it
// step by step. Returning false makes Parse give up.
bool CXML::ParseTag(std::string tag) {
    if (tag.empty()) {
        Log("CXML::ParseTag empty tag");
        return false;
    }
    if (tag.size() >= 3 && tag.find("!--") != std::string::npos) return true;

    text_ = TrimSpaces(text_);

    const bool instruction = tag[0] == '?';
    if (instruction) {
        // Cuts the question marks at both ends, so ?xml version="1.0"? becomes xml version="1.0".
        tag = tag.size() > 2 ? tag.substr(1, tag.size() - 2) : std::string();
        if (!StartsWith(tag, "xml")) {
            Log("CXML::ParseTag no xml signature");
            return false;
        }
    }
    const bool closing = tag[0] == '/';
    // With the slashes gone, SplitTag sees the same name for "b", "/b" and "b/".
    if (closing) tag.erase(0, 1);
    const bool selfClosing = EndsWith(tag, "/");
    if (selfClosing) tag.pop_back();
    if (tag.empty()) {
        // A lone slash: there is nothing to open or close.
        Log("CXML::ParseTag empty tag");
        return false;
    }

    if (StartsWith(tag, "![CDATA[")) {
        if (!EndsWith(tag, "]]")) {
            Log("CXML::ParseTag CDATA not closed correctly");
            return false;
        }
        if (!open_) {
            Log("CXML::ParseTag CDATA without enclosing element");
            return false;
        }
        // The opening marker has 8 characters and the closing one 2. For ![CDATA[x < y]] the size
        // is 15, and the 5 characters from position 8 are the content. It replaces any value
        // collected before.
        open_->SetCData(tag.substr(8, tag.size() - 10));
        return true;
    }

    std::unique_ptr<CXMLElement> element(new CXMLElement());
    if (!SplitTag(tag, *element)) return false;
    if (!IsKnownElement(element.get())) {
        Log("Unknown element type %s", element->GetName().c_str());
        return false;
    }
    // The declaration has been checked for its form and name but leaves no element in the tree.
    if (instruction) return true;

    // Exactly one of the following applies to a tag.
    CXMLElement* placed = element.get();
    if (!open_) {
        // A new top-level element; the one built before it is dropped.
        open_ = placed;
        // Moving the owner does not move the element, so placed and open_ stay valid.
        pending_ = std::move(element);
        AddKnownType(placed);
    } else if (selfClosing) {
        open_->AddChild(element.release());
        AddKnownType(placed);
    } else if (closing) {
        // Only the innermost open element can be closed: <a><b></a> fails because b is still open.
        if (element->GetName() != open_->GetName()) {
            Log("mismatching closed tag!");
            return false;
        }
        // Text after a CDATA section is ignored here, since AppendValue would decode it and clear
        // the CDATA mark.
        if (!open_->IsCData() && !text_.empty()) open_->AppendValue(text_);
        text_.clear();
        open_ = open_->GetParent();
        return true;
    } else {
        // Text in front of a child belongs to the parent. In <a>one<b>two</b>three</a>, a receives
        // "one" here and "three" when it closes, giving "onethree", and b gets "two".
        open_->AppendValue(text_);
        text_.clear();
        AddKnownType(placed);
        open_->AddChild(element.release());
        open_ = placed;
    }
    return IncludeSchema(*placed);
}

// Fills element with the name and the key="value" pairs of a tag. For person name="Jo Ann" age='7'
// the parts are 0 to 6, 7 to 20 and 21 to 28; the space inside the quotes does not cut.
bool CXML::SplitTag(const std::string& tag, CXMLElement& element) {
    // Cut the text into parts at runs of spaces outside quotes.
    std::vector<std::pair<std::size_t, std::size_t>> parts; // start, end
    char quote = 0;
    std::size_t start = std::string::npos; // where the current part began
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char c = tag[i];
        if (!quote && c == ' ') {
            if (start != std::string::npos) parts.emplace_back(start, i);
            start = std::string::npos;
            continue;
        }
        if (start == std::string::npos) start = i;
        if (quote) {
            // Only the character that opened the quote closes it, so title="it's" stays one part.
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        }
    }
    if (start != std::string::npos) parts.emplace_back(start, tag.size());

    // The name is everything before the first separator: empty when the text opens with one.
    std::size_t first = 0;
    // Where each key already stands, so a tag with many attributes is split in time
    // proportional to its length; a repeated key keeps its first place and takes the new value.
    std::unordered_map<std::string, std::size_t> keyPositions;
    if (!parts.empty() && parts.front().first == 0) {
        element.SetName(tag.substr(0, parts.front().second));
        first = 1;
    }
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::size_t begin = parts[i].first, end = parts[i].second;
        const std::size_t equals = tag.find('=', begin);
        if (equals == std::string::npos) {
            Log("no param set (kein '=') ");
            return false;
        }
        // The search ran to the end of the tag, so the '=' found may belong to a later part. In x
        // a b="1" the part a has none of its own and is refused.
        if (equals >= end) {
            Log("no param set ('=' zuweit weg)");
            return false;
        }
        // The first '=' divides the part, so a value may contain more of them. Entities in
        // attribute values stay as written.
        std::string key = Unquote(Unquote(tag.substr(begin, equals - begin), '"'), '\'');
        std::string value = Unquote(Unquote(tag.substr(equals + 1, end - equals - 1), '"'), '\'');
        // The position is noted before the attribute is added, when the list's size is the index
        // it will get. For a repeated key emplace changes nothing and returns the earlier
        // position.
        auto placed = keyPositions.emplace(key, element.attributes_.size());
        if (placed.second)
            element.attributes_.emplace_back(std::move(key), std::move(value));
        else
            element.attributes_[placed.first->second].second = std::move(value);
    }
    if (quote) {
        Log("Parse error - no closing '\"'");
        return false;
    }
    return true;
}

// Elements other than xs:include, and includes without a location, succeed without doing anything.
// A schema that cannot be loaded fails the including document's parse as well.
bool CXML::IncludeSchema(const CXMLElement& element) {
    if (element.GetName() != "xs:include") return true;
    const std::string location = element.GetAttribute("schemaLocation");
    if (location.empty()) return true;
    if (LoadSchema(JoinPath(TextBefore(path_, '\\'), location, '\\'))) return true;
    Log("xs::include (%s) failed", location.c_str());
    return false;
}

bool CXML::LoadSchema(const std::string& path) {
    // The path counts as loaded from here on, so that a schema that includes itself, or
    // two that include each other, are read once each.
    if (!LoadedSchemas().insert(path).second) return true;
    CXML schema(false);
    if (!schema.Load(path.c_str())) {
        // Forgetting the path lets a later include try the file again.
        LoadedSchemas().erase(path);
        return false;
    }
    // The schema's elements reach root_ while the including document is still being parsed, so
    // they stand before its own top-level element. Nested includes were merged into schema in the
    // same way.
    schema.root_.AdoptChildren(&root_);
    return true;
}

bool CXML::Load(const char* file) {
    CFileStream stream(file, 1);
    return LoadStream(stream);
}

bool CXML::LoadStream(CStream& stream) {
    // Done before the stream is checked, so a failed load leaves an empty document and not the
    // previous one.
    Clear();
    if (!stream.IsOpen()) return false;
    const u64 size = stream.GetSize();
    // ReadBytes counts in 32 bits, hence the upper limit on the buffer.
    std::vector<char> bytes(static_cast<std::size_t>(std::min<u64>(size, 0xFFFFFFFFu)));
    const u32 read = bytes.empty() ? 0 : stream.ReadBytes(bytes.data(), static_cast<u32>(bytes.size()));
    // Fewer bytes than announced may arrive; only those read are parsed. An empty stream counts as
    // a successful load without elements.
    bytes.resize(read);
    stream.Close();

    if (bytes.size() >= 2 && static_cast<u8>(bytes[0]) == 0xFF && static_cast<u8>(bytes[1]) == 0xFE) {
        // UTF-16 little-endian: each unit becomes its low byte.
        std::vector<char> narrow((bytes.size() - 2) / 2);
        // Skips the two-byte mark and takes every second byte, so characters above U+00FF lose
        // their high byte. An odd byte at the end is ignored: 7 bytes give 2 characters.
        for (std::size_t i = 0; i < narrow.size(); ++i) narrow[i] = bytes[2 + 2 * i];
        bytes.swap(narrow);
    }
    return FinishParse(Parse(bytes.data(), bytes.size()));
}
