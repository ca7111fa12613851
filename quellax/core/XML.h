#pragma once
// A small XML reader: CXML turns a file, a stream or a piece of text into a tree of
// CXMLElements (name, attributes in order, owned children, a text value).
//
// The parser is character-driven. It knows tags, attributes in single or double quotes,
// CDATA sections, comments, the XML declaration, the five predefined entities in text and,
// for a validating document, a check of element names against schema declarations.
// It never writes XML.
#include "Types.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CStream;

class CXMLElement {
public:
    typedef std::vector<std::pair<std::string, std::string>> AttributeList;
    typedef std::vector<std::unique_ptr<CXMLElement>> ChildList;

    // An element without name or value.
    CXMLElement() = default;
    // The value is entity-decoded, as by SetValue.
    CXMLElement(const std::string& name, const std::string& value);
    // A copy takes the name, value, CDATA flag and attributes: it hangs nowhere and has no
    // children. Assignment likewise copies those four and leaves the target's place in
    // its tree (parent and children) as it is.
    CXMLElement(const CXMLElement& other);
    CXMLElement& operator=(const CXMLElement& other);
    virtual ~CXMLElement();

    const std::string& GetName() const { return name_; }
    CXMLElement* GetParent() const { return parent_; }

    // The value of the attribute whose key matches exactly, or an empty text.
    std::string GetAttribute(const std::string& key) const;
    // Replaces the value of an existing key in its place, or appends the pair.
    void SetAttribute(const std::string& key, const std::string& value);
    const AttributeList& GetAttributes() const { return attributes_; }

    CXMLElement* FirstChild() const;
    const ChildList& GetChildren() const { return children_; }
    // The child after element in its parent's list; null for the last child and for an
    // element without parent.
    static CXMLElement* NextSibling(const CXMLElement* element);
    // The next element in document order: the first child, else the next sibling, else
    // the next sibling of the nearest ancestor that has one. A document's root has no
    // parent, so the walk never yields it.
    static CXMLElement* NextInDocument(const CXMLElement* element);
    // This element when it has the name, else the first match among the descendants,
    // depth first.
    CXMLElement* FindElement(const std::string& name);

    // Takes ownership of child and appends it.
    void AddChild(CXMLElement* child);
    // Moves every child, in order, to the end of target's children.
    void AdoptChildren(CXMLElement* target);

    // Stores text with its entity references decoded; the value is no CDATA value.
    void SetValue(const std::string& text);
    // Stores text as it is, as a CDATA value.
    void SetCData(const std::string& text);
    // Appends entity-decoded text; the value no longer counts as CDATA.
    void AppendValue(const std::string& text);
    bool IsCData() const { return cdata_; }
    // As stored, or escaped: "![CDATA[...]]" for a CDATA value, otherwise with < & > ' "
    // written as entity references.
    std::string GetValue(bool escaped = false) const;

private:
    friend class CXML;
    void SetName(const std::string& name) { name_ = name; }

    std::string value_;
    bool cdata_ = false;
    CXMLElement* parent_ = nullptr;
    AttributeList attributes_;
    ChildList children_;
    std::string name_;
};

// Turns text into its decoded form: &lt; &amp; &gt; &apos; &quot; (in any letter case)
// become their characters, any other reference vanishes, and a reference without its ";"
// drops the rest of the text.
std::string DecodeXMLEntities(const std::string& text);

class CXML {
public:
    // A validating document accepts only the element names declared so far: the built-in
    // "xml" and "xs:*" names and those of the schemas it includes.
    explicit CXML(bool validate = false);
    ~CXML();
    CXML(const CXML&) = delete;
    CXML& operator=(const CXML&) = delete;

    // Empties the document and reads the file; false when it cannot be opened or parsed.
    bool Load(const char* file);
    // Empties the document and reads the whole stream, which it closes. A UTF-16
    // little-endian byte-order mark makes each 16-bit unit one character (its low byte).
    bool LoadStream(CStream& stream);
    // Parses text into the document as it stands; false for a null text or a parse error.
    bool ParseString(const char* text, u32 length);

    // The first top-level element, or null.
    CXMLElement* FirstNode() const { return root_.FirstChild(); }
    // The first element in document order with the name, or null.
    CXMLElement* FindElement(const std::string& name) const;

    bool IsKnownElement(const CXMLElement* element) const;
    // In a validating document, enters the name of an "xs:element" or "xs:simpleType"
    // declaration into the known names.
    void AddKnownType(const CXMLElement* element);
    // Merges the schema file's top-level elements into this document, once per path.
    bool LoadSchema(const std::string& path);

    // The substring functions of the parser; they log an offset at or past the end, a
    // length of a million or more and a range past the end of the text.
    static std::string SubStr(const std::string& text, u32 start, u32 length);
    static std::string SubStr(const std::string& text, u32 start);

private:
    void Clear();
    bool Parse(const char* text, std::size_t length);
    bool ParseTag(std::string tag);
    // Name and attributes of a tag text into element; false (logged) for a bad attribute.
    static bool SplitTag(const std::string& tag, CXMLElement& element);
    bool IncludeSchema(const CXMLElement& element);
    // Ends a parse: attaches the top-level element that was being built, or deletes it.
    bool FinishParse(bool parsed);

    // The document's own path, against which schema includes are resolved. Nothing sets
    // it, so include locations are used as written.
    std::string path_;
    // Holds the top-level elements; it has no name.
    CXMLElement root_;
    // The innermost element whose closing tag has not been seen.
    CXMLElement* open_ = nullptr;
    // The top-level element being built; the parse owns it until it succeeds.
    std::unique_ptr<CXMLElement> pending_;
    u32 nesting_ = 0;
    bool validate_;
    // Character data seen since the last tag.
    std::string text_;
};
