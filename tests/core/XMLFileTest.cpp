/*
 * Loads XML from memory streams, from a file on disk and through schema includes, and checks which
 * elements end up in the document. The stream and file tests compare names, values and attributes
 * after a load, and the state left by a load that fails. The schema tests write small schema files
 * to a scratch folder, include them from a parsed text or load them directly, and read the merged
 * result as a flat list of names. Within such a test the order of the parses matters, because a
 * schema merged into one document is not merged again into the next.
 */
#include "quellax/core/MemoryStream.h"
#include "quellax/core/XML.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Flattens the tree in document order, so nesting is not visible: <a><b/></a> and two neighbouring
// elements a and b both give "a b". An empty document gives "".
std::string Names(const CXML& document) {
    std::string names;
    for (const CXMLElement* e = document.FirstNode(); e; e = CXMLElement::NextInDocument(e))
        names += (names.empty() ? "" : " ") + e->GetName();
    return names;
}

// Widens each byte to a little-endian unit with a zero high byte, behind the mark FF FE: "ab"
// becomes FF FE 61 00 62 00. The byte E4 becomes the unit 00E4, which the reader must turn back
// into the single byte E4.
std::string Utf16(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(XMLStream, AStreamIsReadWholeAndClosed) {
    const std::string text = "<a><b x=\"1\">t</b></a>";
    CMemoryStream stream(text.data(), static_cast<u32>(text.size()), 1);
    CXML document;
    ASSERT_TRUE(document.LoadStream(stream));
    // LoadStream closes the stream it was given, so a caller cannot go on reading from it.
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ("a b", Names(document));
    EXPECT_EQ("t", document.FindElement("b")->GetValue());
}

TEST(XMLStream, AUtf16ByteOrderMarkKeepsTheLowBytes) {
    const std::string text = "<a x=\"1\">v\xE4</a>";
    const std::string cases[] = {Utf16(text), Utf16(text) + "z"}; // an odd last byte is no unit
    for (const std::string& bytes : cases) {
        CMemoryStream stream(bytes.data(), static_cast<u32>(bytes.size()), 1);
        CXML document;
        ASSERT_TRUE(document.LoadStream(stream));
        ASSERT_NE(nullptr, document.FirstNode());
        EXPECT_EQ("1", document.FirstNode()->GetAttribute("x"));
        EXPECT_EQ("v\xE4", document.FirstNode()->GetValue());
    }
    // A lone mark is an empty document.
    const std::string mark = "\xFF\xFE";
    CMemoryStream stream(mark.data(), 2, 1);
    CXML document;
    EXPECT_TRUE(document.LoadStream(stream));
    EXPECT_EQ(nullptr, document.FirstNode());
}

// Each step fills the document before the failing load, so a null FirstNode proves that the load
// emptied it. ParseString alone leaves earlier elements in place.
TEST(XMLStream, LoadingEmptiesTheDocumentFirst) {
    CaptureMonitor monitor;
    CXML document;
    const std::string first = "<a></a>", broken = "<b><c></b>";
    ASSERT_TRUE(document.ParseString(first.data(), static_cast<u32>(first.size())));

    // A stream that was given no data is not open, and loading from it fails.
    CMemoryStream closed;
    EXPECT_FALSE(document.LoadStream(closed));
    EXPECT_EQ(nullptr, document.FirstNode());

    ASSERT_TRUE(document.ParseString(first.data(), static_cast<u32>(first.size())));
    CMemoryStream stream(broken.data(), static_cast<u32>(broken.size()), 1);
    EXPECT_FALSE(document.LoadStream(stream));
    EXPECT_EQ(nullptr, document.FirstNode());

    ASSERT_TRUE(document.ParseString(first.data(), static_cast<u32>(first.size())));
    EXPECT_FALSE(document.Load("no such folder\\no such file.xml"));
    EXPECT_EQ(nullptr, document.FirstNode());
}

TEST(XMLFile, AFileIsReadThroughItsPath) {
    ScratchFolder folder("xmlfiles");
    folder.WriteFile("pose.xml", "<Pose><Joint Desc=\"Head\" Value=\"12.5\"/></Pose>");
    CXML document;
    ASSERT_TRUE(document.Load(folder.Path("pose.xml").c_str()));
    ASSERT_NE(nullptr, document.FindElement("Joint"));
    EXPECT_EQ("12.5", document.FindElement("Joint")->GetAttribute("Value"));
}

// The loaded schemas are shared by the process: every test uses schema files of its own.
class XMLSchemas : public ::testing::Test {
protected:
    bool Parse(CXML& document, const std::string& text) {
        return document.ParseString(text.data(), static_cast<u32>(text.size()));
    }
    std::string Include(const std::string& name) {
        return "<xs:include schemaLocation=\"" + folder.Path(name) + "\"/>";
    }
    ScratchFolder folder{"xmlschemas"};
};

TEST_F(XMLSchemas, AnIncludedSchemaIsMergedOnce) {
    folder.WriteFile("once.xsd", "<xs:schema><xs:element name=\"OnceThing\"/></xs:schema>");
    CXML document(true);
    ASSERT_TRUE(Parse(document, "<xs:schema>" + Include("once.xsd") + "</xs:schema>"));
    // The schema's elements come first: the document's own element is attached last.
    EXPECT_EQ("xs:schema xs:element xs:schema xs:include", Names(document));

    // A second document that includes the same file succeeds but receives just its own two
    // elements, and a direct LoadSchema of that path also returns true without adding anything.
    CXML again(true);
    ASSERT_TRUE(Parse(again, "<xs:schema>" + Include("once.xsd") + "</xs:schema>"));
    EXPECT_EQ("xs:schema xs:include", Names(again));
    EXPECT_TRUE(again.LoadSchema(folder.Path("once.xsd")));
    EXPECT_EQ("xs:schema xs:include", Names(again));
}

// A file counts as loaded while its own includes are still being read. The inner include of
// self.xsd therefore succeeds and adds nothing, which leaves one copy of the file's elements ahead
// of the document's own.
TEST_F(XMLSchemas, IncludeCyclesEnd) {
    folder.WriteFile("self.xsd", "<xs:schema>" + Include("self.xsd") + "</xs:schema>");
    folder.WriteFile("ping.xsd", "<xs:schema>" + Include("pong.xsd") + "</xs:schema>");
    folder.WriteFile("pong.xsd", "<xs:schema>" + Include("ping.xsd") + "</xs:schema>");

    CXML self(true);
    EXPECT_TRUE(Parse(self, "<xs:schema>" + Include("self.xsd") + "</xs:schema>"));
    EXPECT_EQ("xs:schema xs:include xs:schema xs:include", Names(self));

    // LoadSchema merges into a document that does not validate, too.
    CXML pair(false);
    EXPECT_TRUE(pair.LoadSchema(folder.Path("ping.xsd")));
    // pong's schema went into ping's document, and both came here.
    EXPECT_EQ("xs:schema xs:include xs:schema xs:include", Names(pair));
}

TEST_F(XMLSchemas, AMissingSchemaFailsTheTagAndMayBeIncludedLater) {
    CaptureMonitor monitor;
    const std::string include = Include("later.xsd");
    CXML document(true);
    EXPECT_FALSE(Parse(document, "<xs:schema>" + include + "</xs:schema>"));
    EXPECT_EQ(nullptr, document.FirstNode());
    // The log quotes a tag without its angle brackets, so the first and last characters are cut
    // off.
    const std::string tag = include.substr(1, include.size() - 2);
    EXPECT_EQ((std::vector<std::string>{"xs::include (" + folder.Path("later.xsd") + ") failed\n",
                                        "Error parsing tag (" + tag + ")\n"}),
              monitor.Texts());

    // The failed attempt is not remembered as loaded: once the file exists, the very same text
    // parses and the schema is merged.
    folder.WriteFile("later.xsd", "<xs:schema/>");
    EXPECT_TRUE(Parse(document, "<xs:schema>" + include + "</xs:schema>"));
    EXPECT_EQ("xs:schema xs:schema xs:include", Names(document));
}

// The included schema is attached as soon as its tag is read, the document's own root only at the
// end. When <Undeclared/> fails the parse, that root is dropped and the merged elements remain.
TEST_F(XMLSchemas, ElementsOfASchemaMergedDuringAFailedParseStay) {
    CaptureMonitor monitor;
    folder.WriteFile("kept.xsd", "<xs:schema><xs:annotation/></xs:schema>");
    CXML document(true);
    EXPECT_FALSE(Parse(document, "<xs:schema>" + Include("kept.xsd") + "<Undeclared/></xs:schema>"));
    EXPECT_EQ("xs:schema xs:annotation", Names(document));
}

} // namespace
