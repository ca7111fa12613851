/*
 * Checks the XML reader and its element tree, mainly by parsing a short text and comparing a
 * compact dump of the result. Parse feeds a string to a document, Dump turns the tree into one
 * line, and a CaptureMonitor collects the log, so a case can pin down result, tree and messages
 * together. A large table covers single texts; the tests after it cover repeated parses,
 * searching, copying and moving elements, validation, SubStr, and cut, random, very deep and very
 * wide input. Names declared by a validating document stay known to later ones, so the names used
 * here must not be declared elsewhere in the process.
 */
#include "quellax/core/XML.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One line per element of a tree: name[key=value,...]'value'! (! for a CDATA value) and
// the children in braces.
std::string Dump(const CXMLElement& element) {
    std::string text = element.GetName();
    if (!element.GetAttributes().empty()) {
        text += "[";
        // The comma is left out when the text still ends in the bracket just written, which marks
        // the first attribute. The children below use the brace in the same way.
        for (const auto& attribute : element.GetAttributes())
            text += (text.back() == '[' ? "" : ",") + attribute.first + "=" + attribute.second;
        text += "]";
    }
    // An empty value prints no quotes, so an empty CDATA section shows as a lone exclamation mark
    // after the name.
    if (!element.GetValue().empty()) text += "'" + element.GetValue() + "'";
    if (element.IsCData()) text += "!";
    if (!element.GetChildren().empty()) {
        text += "{";
        for (const auto& child : element.GetChildren()) text += (text.back() == '{' ? "" : " ") + Dump(*child);
        text += "}";
    }
    return text;
}

// Joins the top-level elements with blanks; each brings its own subtree along. A document without
// elements gives "", which the failure cases compare with.
std::string Dump(const CXML& document) {
    std::string text;
    for (const CXMLElement* element = document.FirstNode(); element; element = CXMLElement::NextSibling(element))
        text += (text.empty() ? "" : " ") + Dump(*element);
    return text;
}

bool Parse(CXML& document, const std::string& text) {
    return document.ParseString(text.data(), static_cast<u32>(text.size()));
}

// One row of the table. The name becomes part of the test's name, and an empty log means the parse
// must be silent, not that its messages are ignored.
struct DocumentCase {
    const char* name;
    std::string text;
    bool parsed;
    std::string tree;               // the document afterwards
    std::vector<std::string> log;   // without the line feeds
};

class XMLDocuments : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(XMLDocuments, ParseIntoTheirTreeAndLogLines) {
    const DocumentCase& c = GetParam();
    CaptureMonitor monitor;
    CXML document;
    EXPECT_EQ(c.parsed, Parse(document, c.text));
    EXPECT_EQ(c.tree, Dump(document));
    std::vector<std::string> expected;
    // The reader ends its messages with a line feed; adding it here keeps the table short. The
    // comparison covers number and order of the messages.
    for (const std::string& line : c.log) expected.push_back(line + "\n");
    EXPECT_EQ(expected, monitor.Texts());
}

// The rows pin down behaviour that differs from a strict XML reader, and callers may see any of
// it. At the top level <a></a><b></b> keeps b alone, while <a/><b/> makes b a child of a, and a
// stray </a> opens an element. A self-closing child or a comment discards the text collected
// before it, whereas an ordinary opening or closing tag stores it. A '>' ends a tag even inside
// quotes or a comment. A failed row expects an empty tree because its document started empty.
const DocumentCase kDocuments[] = {
    {"AssetProject",
     "<?xml version=\"1.0\"?>\r\n<AssetProject>\r\n  <AssetGroup>\r\n"
     "    <Image Name=\"Logo\" File=\"images\\logo.png\" />\r\n  </AssetGroup>\r\n</AssetProject>\r\n",
     true, "AssetProject{AssetGroup{Image[Name=Logo,File=images\\logo.png]}}", {}},
    {"DeclarationOnly", "<?xml version=\"1.0\"?>", true, "", {}},
    {"Empty", "", true, "", {}},

    // Text between tags
    {"EntityDecodedOnce", "<a>a &amp;lt; b</a>", true, "a'a &lt; b'", {}},
    {"EntityNamesIgnoreCase", "<a>x &AMP; y &Lt;&GT;&apos;&QUOT;</a>", true, "a'x & y <>'\"'", {}},
    {"UnknownEntityVanishes", "<a>p&bogus;q</a>", true, "a'pq'", {}},
    {"UnclosedEntityDropsTheRest", "<a>ab&amp c</a>", true, "a'ab'", {}},
    {"AmpersandInsideAReferenceIsSkipped", "<a>&a&mp;</a>", true, "a'&'", {}},
    {"SemicolonOutsideAReference", "<a>a;b</a>", true, "a'a;b'", {}},
    {"LineBreaksAreDropped", "<a>one\ntwo\r\n\tthree</a>", true, "a'onetwothree'", {}},
    {"HighBytesStayControlBytesGo", "<a>\xE4\x01\x7F" "b</a>", true, "a'\xE4\x7F" "b'", {}},
    {"RunsAreTrimmedAndJoined", "<a> one <b></b> two </a>", true, "a'onetwo'{b}", {}},
    {"TextBeforeASelfClosingChildIsLost", "<a>lost<b/>kept</a>", true, "a'kept'{b}", {}},
    {"CommentDropsTheTextBeforeIt", "<a>lost<!-- note -->kept</a>", true, "a'kept'", {}},
    {"CommentWithGreaterThanEndsEarly", "<a>x<!-- a > b --></a>", false, "", {"Parse Error: Tag not opened"}},

    // CDATA
    {"CData", "<a><![CDATA[a < b > c]]></a>", true, "a'a < b > c'!", {}},
    {"CDataReplacesTheValueAndTextAfterItIsDropped", "<a>before<![CDATA[c]]> after</a>", true, "a'c'!", {}},
    {"AnOpeningTagEndsCData", "<a><![CDATA[c]]>t<b></b>u</a>", true, "a'ctu'{b}", {}},
    {"CDataWithoutElement", "<![CDATA[x]]>", false, "",
     {"CXML::ParseTag CDATA without enclosing element", "Error parsing tag (![CDATA[x]])"}},
    {"CDataNotClosed", "<a><![CDATA[x]]y]></a>", false, "",
     {"CXML::ParseTag CDATA not closed correctly", "Error parsing tag (![CDATA[x]]y])"}},

    // Attributes
    {"TwoSpacesSeparateLikeOne", "<a  x=\"1\"  y=\"2\" ></a>", true, "a[x=1,y=2]", {}},
    {"SingleAndDoubleQuotes", "<a x='1' y=\"2\"></a>", true, "a[x=1,y=2]", {}},
    {"TagOverTwoLinesKeepsQuotesAndLineFeed", "<a x=\"1\"\n   y=\"2\"></a>", true, "a[x=\"1\"\n,y=2]", {}},
    {"SpacesInsideQuotesDoNotSeparate", "<a x=\"p q\"></a>", true, "a[x=p q]", {}},
    {"RepeatedKeyKeepsItsPlace", "<a x=\"1\" y=\"2\" x=\"3\"></a>", true, "a[x=3,y=2]", {}},
    {"ValuesAreNotDecoded", "<a x=\"&amp;\"></a>", true, "a[x=&amp;]", {}},
    {"EmptyValue", "<a x=></a>", true, "a[x=]", {}},
    {"GreaterThanInAValueEndsTheTag", "<a x=\"1>2\"></a>", false, "",
     {"Parse error - no closing '\"'", "Error parsing tag (a x=\"1)"}},
    {"AttributeWithoutEquals", "<a x></a>", false, "", {"no param set (kein '=') ", "Error parsing tag (a x)"}},
    {"EqualsBeyondThePart", "<a x y=1></a>", false, "",
     {"no param set ('=' zuweit weg)", "Error parsing tag (a x y=1)"}},

    // Nesting and the top level
    {"Nesting", "<a><b><c></c></b><d/></a>", true, "a{b{c} d}", {}},
    {"TwoTopLevelElementsKeepTheSecond", "<a></a><b></b>", true, "b", {}},
    {"SelfClosingTopLevelTakesTheFollowingElements", "<a/><b/><c></c>", true, "a{b c}", {}},
    {"StrayClosingTagAtTopLevel", "</a><b></b>", true, "a{b}", {}},
    {"UnclosedElementsAreKept", "<a><b>text", true, "a{b}", {}},
    {"DocumentEndingInsideATag", "<a><b x=\"1\"", true, "a", {}},
    {"MismatchingClosingTag", "<a><b></a>", false, "", {"mismatching closed tag!", "Error parsing tag (/a)"}},
    {"ClosedTooOften", "<a></a></a>", true, "a", {}},

    // Broken tags
    {"TagNotOpened", "<a>></a>", false, "", {"Parse Error: Tag not opened"}},
    {"TagNotClosed", "<a<b>", false, "", {"Parse Error: Tag not closed"}},
    {"EmptyTag", "<a><></a>", false, "", {"CXML::ParseTag empty tag", "Error parsing tag ()"}},
    {"LoneSlash", "<a></></a>", false, "", {"CXML::ParseTag empty tag", "Error parsing tag (/)"}},
    {"InstructionWithoutXml", "<?php?><a></a>", false, "",
     {"CXML::ParseTag no xml signature", "Error parsing tag (?php?)"}},
    {"LoneQuestionMark", "<?>", false, "", {"CXML::ParseTag no xml signature", "Error parsing tag (?)"}},
};

// The generator names each test after its row instead of its index. Googletest accepts only
// letters, digits and underscores there and needs every name to be different.
INSTANTIATE_TEST_SUITE_P(Table, XMLDocuments, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

// ParseString adds to what is there. The failed text contributes nothing and leaves a in place,
// and the next good text puts d beside it; this differs from two top-level elements within one
// text, where the second replaces the first.
TEST(XMLDocument, AFailedParseKeepsWhatTheDocumentHadBefore) {
    CaptureMonitor monitor;
    CXML document;
    ASSERT_TRUE(Parse(document, "<a></a>"));
    EXPECT_FALSE(Parse(document, "<b><c></b>"));
    EXPECT_EQ("a", Dump(document));
    EXPECT_TRUE(Parse(document, "<d>x</d>"));
    EXPECT_EQ("a d'x'", Dump(document));
    // A null pointer is refused even though the length claims three bytes.
    EXPECT_FALSE(document.ParseString(nullptr, 3));
}

// Asked for the escaped form, a CDATA value comes back in its section marks without the outer
// angle brackets, and its own < and > stay as they are.
TEST(XMLDocument, CDataValuesComeBackEscaped) {
    CXML document;
    ASSERT_TRUE(Parse(document, "<a><![CDATA[a < b > c]]></a>"));
    EXPECT_EQ("![CDATA[a < b > c]]", document.FirstNode()->GetValue(true));
    EXPECT_EQ("a < b > c", document.FirstNode()->GetValue(false));
}

// The three x elements carry different numbers, so the result shows which one was met first: the
// nested one with n 1, not the shallower one with n 3.
TEST(XMLDocument, FindElementWalksInDocumentOrder) {
    CXML document;
    ASSERT_TRUE(Parse(document, "<r><a><x n=\"1\"/></a><b><x n=\"2\"/><y/></b><x n=\"3\"/></r>"));
    ASSERT_NE(nullptr, document.FindElement("x"));
    EXPECT_EQ("1", document.FindElement("x")->GetAttribute("n"));
    EXPECT_EQ("y", document.FindElement("y")->GetName());
    EXPECT_EQ("r", document.FindElement("r")->GetName());
    EXPECT_EQ(nullptr, document.FindElement("z"));
    // An empty name matches no element.
    EXPECT_EQ(nullptr, document.FindElement(""));

    std::string order;
    for (const CXMLElement* e = document.FirstNode(); e; e = CXMLElement::NextInDocument(e))
        order += e->GetName() + e->GetAttribute("n");
    // Reads as r, a, x1, b, x2, y, x3: parents before children, and a subtree is finished before
    // the next sibling. Elements without n add just their name, since a missing attribute reads as
    // "".
    EXPECT_EQ("rax1bx2yx3", order);
}

TEST(XMLElement, AttributesKeepTheirOrderAndMatchExactly) {
    CXMLElement element("e", "");
    element.SetAttribute("b", "1");
    element.SetAttribute("a", "2");
    // Setting an existing key changes its value in place, so b stays ahead of a. Lookup respects
    // case, and a missing key gives "" like an empty value would.
    element.SetAttribute("b", "3");
    EXPECT_EQ("e[b=3,a=2]", Dump(element));
    EXPECT_EQ("3", element.GetAttribute("b"));
    EXPECT_EQ("", element.GetAttribute("B"));
    EXPECT_EQ("", element.GetAttribute("missing"));
}

// The constructor and SetValue decode entities, while SetCData stores its text untouched: "&lt;"
// stays four characters there but would become < as a plain value. SetValue also clears the CDATA
// state, so the last setter decides how GetValue(true) writes the value.
TEST(XMLElement, ValuesDecodeAndEscape) {
    CXMLElement element("e", "1 &lt; 2 &amp;&amp; &quot;x&apos;");
    EXPECT_EQ("1 < 2 && \"x'", element.GetValue());
    EXPECT_FALSE(element.IsCData());
    EXPECT_EQ("1 &lt; 2 &amp;&amp; &quot;x&apos;", element.GetValue(true));
    element.SetCData("&lt;");
    EXPECT_TRUE(element.IsCData());
    EXPECT_EQ("&lt;", element.GetValue());
    element.SetValue("&gt;");
    EXPECT_FALSE(element.IsCData());
    EXPECT_EQ(">", element.GetValue());
    EXPECT_EQ("&gt;", element.GetValue(true));
}

TEST(XMLElement, ACopyTakesNeitherParentNorChildren) {
    CXMLElement parent("p", "");
    CXMLElement* leaf = new CXMLElement("leaf", "v");
    leaf->SetAttribute("k", "1");
    // The elements made with new are handed to their parent and not deleted by the test; the
    // parents themselves live on the stack.
    leaf->AddChild(new CXMLElement("inner", ""));
    parent.AddChild(leaf);

    CXMLElement copy(*leaf);
    EXPECT_EQ(nullptr, copy.GetParent());
    EXPECT_EQ("leaf[k=1]'v'", Dump(copy));

    CXMLElement assigned("other", "");
    assigned.AddChild(new CXMLElement("own", ""));
    // Assignment takes over name, attributes and value but leaves the target's children alone, so
    // own survives and inner is not copied.
    assigned = *leaf;
    EXPECT_EQ("leaf[k=1]'v'{own}", Dump(assigned));
    EXPECT_EQ("p{leaf[k=1]'v'{inner}}", Dump(parent));
}

TEST(XMLElement, SiblingsChildrenAndAdoption) {
    CXMLElement from("from", ""), to("to", "");
    CXMLElement* a = new CXMLElement("a", "");
    CXMLElement* b = new CXMLElement("b", "");
    from.AddChild(a);
    from.AddChild(b);
    EXPECT_EQ(a, from.FirstChild());
    EXPECT_EQ(b, CXMLElement::NextSibling(a));
    EXPECT_EQ(nullptr, CXMLElement::NextSibling(b));
    // An element without a parent has no siblings to look through.
    EXPECT_EQ(nullptr, CXMLElement::NextSibling(&from));
    EXPECT_EQ(a, CXMLElement::NextInDocument(&from));
    EXPECT_EQ(b, CXMLElement::NextInDocument(a));
    // From the last leaf the walk climbs to the root, finds nothing further and ends with null.
    EXPECT_EQ(nullptr, CXMLElement::NextInDocument(b));

    to.AddChild(new CXMLElement("first", ""));
    // Moves the children behind those the target already has and points their parent at it. The
    // null call after it shows that a missing target is accepted; from is already empty by then.
    from.AdoptChildren(&to);
    from.AdoptChildren(nullptr);
    EXPECT_EQ("from", Dump(from));
    EXPECT_EQ("to{first a b}", Dump(to));
    EXPECT_EQ(&to, a->GetParent());
    EXPECT_EQ(&to, b->GetParent());
    EXPECT_EQ(b, to.FindElement("b"));
    // The search begins with the element itself, not with its children.
    EXPECT_EQ(&to, to.FindElement("to"));
}

TEST(XMLDocument, ValidatingDocumentsAcceptOnlyDeclaredNames) {
    CaptureMonitor monitor;
    CXML document(true);
    // The unnamed xs:element is accepted but declares nothing, hence two log lines for three
    // declarations.
    EXPECT_TRUE(Parse(document, "<?xml version=\"1.0\"?><xs:schema><xs:element name=\"ValidThing\"/>"
                                "<xs:simpleType name=\"ValidKind\"></xs:simpleType><xs:element/></xs:schema>"));
    EXPECT_EQ((std::vector<std::string>{"AddKnownType ValidThing\n", "AddKnownType ValidKind\n"}), monitor.Texts());
    monitor.Clear();

    // A different document accepts names declared through the first one, so declarations belong to
    // the process and not to a document.
    CXML other(true);
    EXPECT_TRUE(Parse(other, "<ValidThing><ValidKind/></ValidThing>"));
    EXPECT_FALSE(Parse(other, "<ValidThing><Stranger/></ValidThing>"));
    EXPECT_EQ((std::vector<std::string>{"Unknown element type Stranger\n", "Error parsing tag (Stranger/)\n"}),
              monitor.Texts());
    // FirstNode is still the ValidThing of the earlier parse, because the failed one left the
    // document as it was.
    EXPECT_TRUE(other.IsKnownElement(other.FirstNode()));
    EXPECT_FALSE(other.IsKnownElement(nullptr));

    // Without validation every name is known and nothing is declared.
    monitor.Clear();
    CXML plain;
    EXPECT_TRUE(Parse(plain, "<xs:element name=\"NotDeclared\"/>"));
    EXPECT_TRUE(plain.IsKnownElement(nullptr));
    EXPECT_TRUE(monitor.Texts().empty());
    // The plain document parsed an xs:element without declaring its name, so a validating document
    // still refuses it.
    EXPECT_FALSE(Parse(other, "<NotDeclared/>"));
}

struct SubStrCase {
    std::string text;
    u32 start;
    u32 length;
    std::string result;
    std::vector<std::string> log;
};

TEST(XMLDocument, SubStrCutsAndComplains) {
    const std::string offset = "SubStr Offset zu gross!\n";
    const std::string tooLong = "L\xE4nge zu gross\n";
    // The literal is split after \xFC because a hex escape runs on through every following hex
    // digit and would swallow the b and e of the next word.
    const std::string past = "L\xE4nge \xFC" "ber den Originalstring raus!\n";
    // A start must lie below the size and the end must not pass it. For {"abc", 3, 1} both rules
    // break: 3 is not below 3, and 3 + 1 = 4 exceeds 3. For {"abc", 2, 5} the end 7 is too far, so
    // the result is clipped to "c". The empty text fails on its start alone, since 0 + 0 does not
    // exceed 0.
    const SubStrCase cases[] = {
        {"abc", 1, 2, "bc", {}},
        {"abc", 0, 3, "abc", {}},
        {"abc", 3, 1, "", {offset, past}},
        {"abc", 2, 5, "c", {past}},
        {"abc", 0, 1000000, "abc", {tooLong, past}},
        {"abc", 1, 0xFFFFFFFFu, "bc", {tooLong}}, // the end wraps around in 32 bits
        {"", 0, 0, "", {offset}},
    };
    for (const SubStrCase& c : cases) {
        CaptureMonitor monitor;
        EXPECT_EQ(c.result, CXML::SubStr(c.text, c.start, c.length)) << c.text << " " << c.start << " " << c.length;
        EXPECT_EQ(c.log, monitor.Texts()) << c.text << " " << c.start << " " << c.length;
    }
    CaptureMonitor monitor;
    // Without a length the rest of the text is returned in silence; a start beyond the end gives
    // "" and the offset message alone.
    EXPECT_EQ("c", CXML::SubStr("abc", 2));
    EXPECT_EQ("", CXML::SubStr("abc", 7));
    EXPECT_EQ((std::vector<std::string>{offset}), monitor.Texts());
}

// A document cut anywhere reads as the same document cut after its last complete tag:
// the text and the tag left open at the end are dropped, in silence. A validating
// document refuses the first element, whose name no schema declares, once its tag is
// complete.
TEST(XMLDocument, ACutDocumentReadsUpToItsLastCompleteTag) {
    const std::string text =
        "<?xml version=\"1.0\"?><r a='1' b=\"x y\"><![CDATA[c]]>t&amp;u<!-- c --><s/></r><t></t></t><u/>";
    // The tree after each complete tag, from none.
    const std::vector<std::string> trees = {
        "",
        "",                     // the declaration
        "r[a=1,b=x y]",         // <r ...>
        "r[a=1,b=x y]'c'!",     // the CDATA section
        "r[a=1,b=x y]'c'!",     // the comment drops the text before it
        "r[a=1,b=x y]'c'!{s}",  // <s/>
        "r[a=1,b=x y]'c'!{s}",  // </r>
        "t",                    // a second top-level element replaces the first
        "t",                    // </t>
        "t",                    // a stray closing tag opens a top-level element
        "t{u}",                 // <u/>
    };
    const std::vector<std::string> refused = {"Unknown element type r\n", "Error parsing tag (r a='1' b=\"x y\")\n"};
    std::size_t tags = 0;
    for (std::size_t length = 0; length <= text.size(); ++length) {
        // Counts complete tags by their '>' and uses the count as index into trees. This holds
        // because each '>' in the text ends a tag; one inside a value or the CDATA section would
        // shift every later expectation.
        if (length > 0 && text[length - 1] == '>') ++tags;
        ASSERT_LT(tags, trees.size());
        const std::string cut = text.substr(0, length);
        CaptureMonitor monitor;
        CXML document;
        EXPECT_TRUE(Parse(document, cut)) << cut;
        EXPECT_EQ(trees[tags], Dump(document)) << cut;
        EXPECT_TRUE(monitor.Texts().empty()) << cut;

        CXML validating(true);
        // With fewer than two complete tags nothing but the declaration has been read, so
        // validation has nothing to refuse. From the second on, r is refused at every length.
        EXPECT_EQ(tags < 2, Parse(validating, cut)) << cut;
        EXPECT_EQ("", Dump(validating)) << cut;
        // The monitor serves both documents. The check above found it empty, so whatever it holds
        // now came from the validating one.
        EXPECT_EQ(tags < 2 ? std::vector<std::string>{} : refused, monitor.Texts()) << cut;
    }
    // Makes sure that the last tree was reached and the list has no surplus entries.
    EXPECT_EQ(trees.size() - 1, tags);
}

// Random runs of the characters markup is made of: each either parses in silence or fails
// with a log line and leaves the document empty, and every value read comes back escaped
// as it decodes. The runs come out both ways.
TEST(XMLDocument, GarbageParsesInSilenceOrFailsEmpty) {
    const char alphabet[] = "<>/!?[]-=\"' &;CDATAxml\n\tab";
    // A fixed start value gives the same 300 runs every time, so a failure can be repeated.
    u32 state = 12345;
    int parsed = 0, failed = 0;
    for (int round = 0; round < 300; ++round) {
        std::string garbage;
        for (int i = 0; i < 40; ++i) {
            state = state * 1103515245u + 12345u;
            // Takes the upper half of the state, as the low bits of such a generator repeat after
            // short periods. The size less one keeps the terminating zero out of the runs.
            garbage += alphabet[(state >> 16) % (sizeof(alphabet) - 1)];
        }
        CaptureMonitor monitor;
        CXML document;
        if (Parse(document, garbage)) {
            ++parsed;
            EXPECT_TRUE(monitor.Texts().empty()) << garbage;
        } else {
            ++failed;
            EXPECT_FALSE(monitor.Texts().empty()) << garbage;
            EXPECT_EQ(nullptr, document.FirstNode()) << garbage;
        }
        for (const CXMLElement* e = document.FirstNode(); e; e = CXMLElement::NextInDocument(e)) {
            // A CDATA value must equal its text within the section marks; any other must decode
            // back to the value it was escaped from.
            const std::string escaped = e->GetValue(true);
            if (e->IsCData())
                EXPECT_EQ("![CDATA[" + e->GetValue() + "]]", escaped) << garbage;
            else
                EXPECT_EQ(e->GetValue(), DecodeXMLEntities(escaped)) << garbage;
        }
    }
    // Guards the test itself: if all runs went one way, half of the checks above would never have
    // run.
    EXPECT_GT(parsed, 0);
    EXPECT_GT(failed, 0);
}

TEST(XMLDocument, DeepNestingIsSearchedAndFreedWithoutRecursion) {
    const int depth = 50000;
    std::string text;
    // None of these tags is closed; unclosed elements are kept, so z ends up 50000 levels down.
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += "<z/>";
    CXML document;
    ASSERT_TRUE(Parse(document, text));
    ASSERT_NE(nullptr, document.FindElement("z"));
    // A name that does not occur forces the search through the whole chain and back up. The
    // document is then freed at the end of the scope, where one stack frame per level would be
    // costly.
    EXPECT_EQ(nullptr, document.FindElement("y"));
}

TEST(XMLDocument, ATagWithThousandsOfAttributesKeepsEachOnceInFirstPlace) {
    // Hostile files carry tens of thousands of attributes on one element; a repeated key
    // keeps its first place and takes the last value.
    const int count = 30000;
    std::string text = "<e";
    for (int i = 0; i < count; ++i) text += " k" + std::to_string(i) + "='" + std::to_string(i) + "'";
    text += " k7='last' k0=\"again\"/>";
    CXML document;
    ASSERT_TRUE(Parse(document, text));
    const CXMLElement::AttributeList& attributes = document.FirstNode()->GetAttributes();
    // The tag has 30002 attributes, and the two repeats add no entry. That is why the index still
    // equals the number in the key, as in attributes[7] for k7.
    ASSERT_EQ(static_cast<std::size_t>(count), attributes.size());
    EXPECT_EQ("k0", attributes[0].first);
    EXPECT_EQ("again", attributes[0].second);
    EXPECT_EQ("last", attributes[7].second);
    EXPECT_EQ("k29999", attributes.back().first);
    EXPECT_EQ("29999", attributes.back().second);
}

} // namespace
