/*
 * Tests reading XML: parsing a document, selecting elements by path, and turning text into 16-bit
 * numbers. Parse gives a document that tests false on failure and fills in the error text, so each
 * use checks it first.
 */
#include "engine/platform/xml.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(Xml, SelectsByPathAndReadsAttributesChildrenAndText) {
  std::string error;
  auto doc = XmlDocument::Parse(R"(<?xml version="1.0"?>
    <games>
      <count id="2"/>
      <game id="2"><promoText>Big <b>red</b> bus</promoText><Link>L2</Link></game>
      <other><game id="9"/></other>
      <game id="1"><promoText><![CDATA[Tiny & tall]]></promoText></game>
    </games>)",
                                &error);
  ASSERT_TRUE(doc) << error;
  const auto games = doc->Select("games/game");
  ASSERT_EQ(games.size(), 2u);  // only the root's own children, in document order
  EXPECT_EQ(games[0].Attribute("id"), "2");
  // Text joins the text of nested elements in order: "Big ", "red" and " bus".
  EXPECT_EQ(games[0].Child("promoText").Text(), "Big red bus");
  EXPECT_EQ(games[0].Child("Link").Text(), "L2");
  EXPECT_EQ(games[1].Child("promoText").Text(), "Tiny & tall");
  EXPECT_FALSE(games[1].Child("Link"));
  // A missing child tests false but can still be asked for its text, so lookups can be chained
  // without a check.
  EXPECT_EQ(games[1].Child("Link").Text(), "");
  EXPECT_EQ(games[1].Attribute("missing"), std::nullopt);
  EXPECT_EQ(doc->Select("games/count")[0].Attribute("id"), "2");
  // The first step of a path names the root element, so another root name matches nothing.
  EXPECT_TRUE(doc->Select("catalog/game").empty());
  EXPECT_TRUE(doc->Select("games/[").empty());  // a bad path selects nothing
}

TEST(Xml, MalformedDocumentsAreRejected) {
  for (const char* text : {"", "<games><game></games>", "not xml at all <", "<games/><games/>"}) {
    std::string error;
    EXPECT_FALSE(XmlDocument::Parse(text, &error)) << text;
    EXPECT_NE(error, "") << text;
  }
}

// Blanks around the number, one sign and leading zeros are accepted. Anything else gives no value,
// and 32768 is refused rather than wrapped to -32768.
TEST(Xml, Int16ParseIsStrict) {
  struct Case {
    const char* text;
    std::optional<int16_t> value;
  } cases[] = {
      {"3", 3},      {" 12\t", 12},  {"+7", 7},           {"-32768", -32768}, {"32767", 32767}, {"007", 7},
      {"32768", {}}, {"-32769", {}}, {"99999999999", {}}, {"", {}},           {"  ", {}},       {"-", {}},
      {"3x", {}},    {"3 4", {}},    {"0x10", {}},        {"1.0", {}},        {"+-1", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt16(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace cw
