// The key exchange and the client's requests against the mock: every answer
// form, every refusal, transport failures with the secrets hidden, and
// certificate checking.
#include "host/garmin/garmin_client.h"

#include <gtest/gtest.h>

#include "tests/host/garmin/garmin_fixture.h"

namespace tarvolen::host::testing {
namespace {

using garmin::connectGarmin;

// One answer from the token service, and what connectGarmin must make of it.
struct ExchangeCase {
  const char* name;
  int status;
  const char* body;
  const char* token;  // expected token, or nullptr
  const char* error;  // expected error, when no token
};

constexpr const char* kRefused =
    "Garmin refused the key: it is incorrect, expired or revoked. Create a new one in Garmin Connect → Settings → "
    "Personal API token.";

// The rows show the lookup order access_token, then accessToken, then token. A value that is not
// text is skipped, but an empty text ends the search as a failure. A body that is not a JSON
// object is trimmed of whitespace and surrounding quotes. 200 and 201 both succeed, 403 refuses
// even when a token is present, and 302 is reported rather than followed.
const ExchangeCase kExchangeCases[] = {
    {"access_token", 200, R"({"access_token":"t-1","accessToken":"t-2"})", "t-1", nullptr},
    {"accessToken", 200, R"({"accessToken":"t-2","token":"t-3"})", "t-2", nullptr},
    {"token", 201, R"( {"token":"t-3"} )", "t-3", nullptr},
    {"string_key_skipped_when_not_text", 200, R"({"access_token":5,"token":"t-4"})", "t-4", nullptr},
    {"quoted_string", 200, "\"t-5\"\n", "t-5", nullptr},
    {"bare_text", 200, "  t-6 \r\n", "t-6", nullptr},
    {"many_quotes", 200, R"(""t-7"")", "t-7", nullptr},
    {"empty_access_token_stops_there", 200, R"({"access_token":"","token":"t-8"})", nullptr,
     "Garmin sent an empty or unreadable token"},
    {"object_without_token", 200, R"({"expires":3600})", nullptr, "Garmin sent an empty or unreadable token"},
    {"broken_json", 200, R"({"access_token":"t-9")", nullptr, "Garmin sent an empty or unreadable token"},
    {"empty_body", 200, "", nullptr, "Garmin sent an empty or unreadable token"},
    {"only_quotes", 200, "\"\"", nullptr, "Garmin sent an empty or unreadable token"},
    {"unauthorized", 401, "{}", nullptr, kRefused},
    {"forbidden", 403, R"({"access_token":"x"})", nullptr, kRefused},
    {"server_error", 500, "oops", nullptr, "Garmin token service answered HTTP 500 Internal Server Error"},
    {"teapot", 418, "", nullptr, "Garmin token service answered HTTP 418 I'm a teapot"},
    {"unknown_code", 599, "", nullptr, "Garmin token service answered HTTP 599 <unknown status code>"},
    {"redirect_not_followed", 302, "", nullptr, "Garmin token service answered HTTP 302 Found"},
};

class ExchangeTest : public GarminTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, ReadsTheTokenOrGivesTheText) {
  const ExchangeCase& c = GetParam();
  // Capturing c by reference holds because it names a row of the static table.
  mock_.route(std::string(kTokenPath), [&](const RecordedRequest&) { return MockReply{c.status, c.body}; });
  auto client = connectGarmin(mock_.service(), kTestKey);
  if (c.token) {
    ASSERT_TRUE(client.has_value()) << client.error();
    EXPECT_EQ(client->token, c.token);
  } else {
    // The message is built only when the assertion fails, that is when a client came back, so
    // client->token is valid there.
    ASSERT_FALSE(client.has_value()) << client->token;
    EXPECT_EQ(client.error(), c.error);
  }
}

// Test names come from the name field, so each must use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ExchangeTest, ::testing::ValuesIn(kExchangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarminTest, TransportFailuresHideTheKey) {
  // The key as the host name, so the transport's own text quotes it.
  garmin::GarminService service = mock_.service();
  // The .invalid top-level domain never resolves, so the connection fails with a text that names
  // the host.
  service.baseUrl = "https://" + std::string(kTestKey) + ".invalid";
  auto client = connectGarmin(service, kTestKey);
  ASSERT_FALSE(client.has_value());
  EXPECT_TRUE(client.error().starts_with("Could not reach Garmin: ")) << client.error();
  EXPECT_NE(client.error().find("[hidden]"), std::string::npos) << client.error();
  // The key is replaced by [hidden] in the text, not merely shortened.
  EXPECT_EQ(client.error().find(kTestKey), std::string::npos) << client.error();
}

TEST_F(GarminTest, AnUntrustedCertificateIsRefusedBeforeTheKeyIsSent) {
  garmin::GarminService service = mock_.service();
  service.caFile.clear();  // the system's store does not know the mock's certificate
  auto client = connectGarmin(service, kTestKey);
  ASSERT_FALSE(client.has_value());
  EXPECT_TRUE(client.error().starts_with("Could not reach Garmin: ")) << client.error();
  // No request reached the mock, so the handshake failed before the key went out.
  EXPECT_TRUE(mock_.requests().empty());
}

TEST_F(GarminTest, AKeyOrTokenWithALineBreakIsNeverSent) {
  // Sent as it stands, the text after the line break would become a header
  // of its own.
  auto client = connectGarmin(mock_.service(), std::string(kTestKey) + "\r\nX-Injected: 1");
  ASSERT_FALSE(client.has_value());
  // The refusal names the line break but not the key, and nothing is sent.
  EXPECT_NE(client.error().find("line break"), std::string::npos) << client.error();
  EXPECT_EQ(client.error().find(kTestKey), std::string::npos) << client.error();
  EXPECT_TRUE(mock_.requests().empty());
}

TEST_F(GarminTest, PlainHttpIsNeverUsed) {
  garmin::GarminService service = mock_.service();
  service.baseUrl = "http://127.0.0.1:1";
  auto client = connectGarmin(service, kTestKey);
  ASSERT_FALSE(client.has_value());
  // Plain http gets the same transport text as an unreachable host.
  EXPECT_TRUE(client.error().starts_with("Could not reach Garmin: ")) << client.error();
}

TEST_F(GarminTest, JsonRequestsCarryTheTokenAndNameThePathInFailures) {
  auto client = connectGarmin(mock_.service(), kTestKey);
  ASSERT_TRUE(client.has_value()) << client.error();
  mock_.route("/a/ok", [](const RecordedRequest&) { return MockReply{200, R"({"x":[1]})"}; });
  mock_.route("/a/busy", [](const RecordedRequest&) { return MockReply{503, "{}"}; });
  mock_.route("/a/cut", [](const RecordedRequest&) { return MockReply{200, R"([{"activityId":1},{"activ)"}; });
  // The echo body is "{" followed by the Authorization header: broken JSON whose parse error could
  // quote the token.
  mock_.route("/a/echo", [](const RecordedRequest& r) { return MockReply{200, "{" + r.authorization}; });
  // The fourth field gives a size of 4000 against a 4-byte body. The cut answer counts as a
  // transport failure, not as an unreadable one.
  mock_.route("/a/short", [](const RecordedRequest&) { return MockReply{200, "[1,2", "application/json", 4000}; });
  mock_.route("/a/huge", [](const RecordedRequest&) {
    // The 2 GiB size is built from size_t, because 2 * 1024 * 1024 * 1024 as int overflows. It is
    // far over the 64 MB cap.
    return MockReply{200, "[", "application/json", std::size_t{2} * 1024 * 1024 * 1024};
  });

  // The space and the & in q reach the mock intact, so parameters are encoded on the way out.
  auto good = garmin::getJson(*client, "/a/ok", {{"startDate", "2026-01-01"}, {"q", "a b&c"}});
  ASSERT_TRUE(good.has_value()) << good.error();
  EXPECT_EQ(good->dump(), R"({"x":[1]})");
  const auto seen = mock_.requestsTo("/a/ok");
  ASSERT_EQ(seen.size(), 1u);
  // Requests carry the exchanged token, never the key.
  EXPECT_EQ(seen[0].authorization, "Bearer " + std::string(kMockToken));
  EXPECT_EQ(seen[0].accept, "application/json");
  EXPECT_EQ(seen[0].userAgent, "Tarvolen (desktop)");
  EXPECT_EQ(seen[0].param("startDate"), "2026-01-01");
  EXPECT_EQ(seen[0].param("q"), "a b&c");

  EXPECT_EQ(garmin::getJson(*client, "/a/busy", {{"start", "0"}}).error(),
            "Garmin answered HTTP 503 Service Unavailable for /a/busy");
  const std::string cut = garmin::getJson(*client, "/a/cut", {}).error();
  EXPECT_TRUE(cut.starts_with("Unreadable answer from Garmin for /a/cut: ")) << cut;
  // A parser complaint quoting the answer cannot carry the token out.
  const std::string echo = garmin::getJson(*client, "/a/echo", {}).error();
  EXPECT_TRUE(echo.starts_with("Unreadable answer from Garmin for /a/echo: ")) << echo;
  EXPECT_EQ(echo.find(kMockToken), std::string::npos) << echo;
  const std::string shortAnswer = garmin::getJson(*client, "/a/short", {}).error();
  EXPECT_TRUE(shortAnswer.starts_with("Could not reach Garmin: ")) << shortAnswer;
  EXPECT_EQ(garmin::getJson(*client, "/a/huge", {}).error(), "Could not reach Garmin: the answer is larger than 64 MB");
}

TEST_F(GarminTest, DownloadsTellNotFoundAndRateLimitsFromOtherFailures) {
  auto client = connectGarmin(mock_.service(), kTestKey);
  ASSERT_TRUE(client.has_value()) << client.error();
  mock_.route(std::string(kDownloadPrefix), [](const RecordedRequest& r) {
    const std::string n = r.path.substr(kDownloadPrefix.size());
    // The length argument keeps the two NUL bytes, so the download is compared byte for byte.
    if (n == "1") return MockReply{200, std::string("\x0e\x10\0\0", 4) + "body", "application/octet-stream"};
    if (n == "2") return MockReply{404, ""};
    if (n == "3") return MockReply{429, ""};
    if (n == "4") return MockReply{204, ""};
    return MockReply{500, "", "text/plain"};
  });
  auto bytes = garmin::downloadActivityFile(*client, "1");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, std::string("\x0e\x10\0\0", 4) + "body");
  // Downloads accept any type, unlike JSON requests, which ask for application/json.
  EXPECT_EQ(mock_.requestsTo("/download-service/files/activity/1")[0].accept, "*/*");
  using Kind = garmin::DownloadError::Kind;
  EXPECT_EQ(garmin::downloadActivityFile(*client, "2").error().kind, Kind::NotFound);
  EXPECT_EQ(garmin::downloadActivityFile(*client, "3").error().kind, Kind::RateLimited);
  // 204 is not taken as success: it falls under Other, with the full text.
  const auto noContent = garmin::downloadActivityFile(*client, "4").error();
  EXPECT_EQ(noContent.kind, Kind::Other);
  EXPECT_EQ(noContent.text, "Garmin answered HTTP 204 No Content for /download-service/files/activity/4");
  // An odd activity number stays one path segment: no dot segments resolved,
  // no query started.
  (void)garmin::downloadActivityFile(*client, "../../x?y");
  // The download's result is dropped; only the path the mock recorded is checked.
  EXPECT_EQ(mock_.requestsTo("/download-service/files/activity/../../x?y").size(), 1u);
}

}  // namespace
}  // namespace tarvolen::host::testing
