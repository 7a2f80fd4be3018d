// What both shells share: the origin rule, the bundle's files and their types, the bridge's page script, the
// stopped page, the start options.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "shell-common/bridge_script.h"
#include "shell-common/content_types.h"
#include "shell-common/embedded_assets.h"
#include "shell-common/origin_rule.h"
#include "shell-common/start_options.h"
#include "shell-common/stopped_page_text.h"

namespace velmora::testing {
namespace {

TEST(OriginRule, KeepsToSchemeAndHost) {
  struct Case {
    const char* uri;
    bool within;
  };
  // Starting with the origin is not enough: the address must end there or go on with a slash, a
  // question mark or a hash. In the case with the @ sign, the origin's host is only user
  // information and the real host comes after it.
  for (const Case& c : {Case{"https://velmora.local", true}, Case{"https://velmora.local/", true},
                        Case{"https://velmora.local/index.html?x#y", true}, Case{"https://velmora.local?q", true},
                        Case{"https://velmora.local#top", true}, Case{"https://velmora.local.example/", false},
                        Case{"https://velmora.local@evil.example/", false}, Case{"https://velmora.locals/", false},
                        Case{"http://velmora.local/", false}, Case{"https://velmora.loca", false}, Case{"", false}}) {
    EXPECT_EQ(isWithinOrigin("https://velmora.local", c.uri), c.within) << c.uri;
  }
}

TEST(EmbeddedAssets, FindsFilesByPathWithTheIndexAtTheRoot) {
  constexpr std::array<EmbeddedAsset, 2> assets{{{"/index.html", "<!doctype html>"}, {"/assets/a.js", "x"}}};
  // Results are compared by address, so the lookup must return the table's own entry and not a
  // copy.
  EXPECT_EQ(findAsset(assets, "/"), &assets[0]);
  EXPECT_EQ(findAsset(assets, ""), &assets[0]);
  EXPECT_EQ(findAsset(assets, "/assets/a.js"), &assets[1]);
  // Paths are matched as they stand: a trailing slash is not dropped and ".." is not resolved, so
  // both miss.
  EXPECT_EQ(findAsset(assets, "/assets/a.js/"), nullptr);
  EXPECT_EQ(findAsset(assets, "/../index.html"), nullptr);
  EXPECT_EQ(findAsset(assets, "/missing.css"), nullptr);
}

TEST(ContentTypes, NameTheBundlesFiles) {
  EXPECT_EQ(contentTypeFor("/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(contentTypeFor("/assets/index-1.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(contentTypeFor("/assets/index-1.css"), "text/css; charset=utf-8");
  EXPECT_EQ(contentTypeFor("/velmora.svg"), "image/svg+xml");
  // A name without an extension gets the general binary type.
  EXPECT_EQ(contentTypeFor("/notes"), "application/octet-stream");
}

TEST(BridgeScript, CarriesTheTokenAndTheDocumentsAddressInPlaceOfItsMarks) {
  const std::string script = bridgeScript("5b0c-token", "https://velmora.local/document");
  EXPECT_NE(script.find("const token = '5b0c-token';"), std::string::npos);
  EXPECT_NE(script.find("const documentAddress = 'https://velmora.local/document';"), std::string::npos);
  // Neither value passed in contains an @, so one found here could only be left over from a mark.
  EXPECT_EQ(script.find('@'), std::string::npos);
  // The marks take 7 and 10 characters and the values 10 and 30, so the script must be exactly 23
  // longer than its source. A mark replaced twice, or text lost elsewhere, would change that sum.
  EXPECT_EQ(script.size(), bridgeScriptSource().size() - std::string_view("@TOKEN@@DOCUMENT@").size() +
                               std::string_view("5b0c-tokenhttps://velmora.local/document").size());
}

TEST(StoppedPage, SaysTheDataIsSafeAndReloadsTheStart) {
  const std::string page = stoppedPageHtml("https://velmora.local/index.html");
  EXPECT_NE(page.find("L'affichage de Velmora s'est arrêté. Vos données sont enregistrées."), std::string::npos);
  EXPECT_NE(page.find(">Recharger</button>"), std::string::npos);
  EXPECT_NE(page.find("location.replace('https://velmora.local/index.html')"), std::string::npos);
  // The start address must have replaced its mark, or the button would lead nowhere.
  EXPECT_EQ(page.find("@START@"), std::string::npos);
}

TEST(StartOptions, ReadExactArgumentsAnywhere) {
  const std::array<const char*, 3> hidden{"x", "--autostart", "y"};
  EXPECT_TRUE(readStartOptions(hidden).hidden);
  // The match is exact, so neither another case nor an added value hides the window.
  const std::array<const char*, 2> near{"--Autostart", "--autostart=1"};
  EXPECT_FALSE(readStartOptions(near).hidden);
}

}  // namespace
}  // namespace velmora::testing
