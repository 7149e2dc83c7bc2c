// The download client against the harness's local server: bodies, announced lengths, refusals.
#include <gtest/gtest.h>

#include "platform/net/http.h"
#include "support/httpserver.h"

namespace httptest {

TEST(HttpTest, GetAndHeadReturnBodyLengthAndProgressOrTheFailure) {
  testsupport::HttpServer server;
  const QByteArray body(300000, 'x');
  server.Serve("/gyogyszer/adat.zip", body);

  const platform::http::Response head = platform::http::Head(server.Url("/gyogyszer/adat.zip"));
  EXPECT_TRUE(head.ok);
  EXPECT_EQ(head.contentLength, body.size());
  EXPECT_TRUE(head.body.isEmpty());

  qint64 lastReceived = 0;
  const platform::http::Response get =
      platform::http::Get(server.Url("/gyogyszer/adat.zip?v=2"), [&](qint64 received, qint64) { lastReceived = received; });
  EXPECT_TRUE(get.ok);
  EXPECT_EQ(get.status, 200);
  EXPECT_EQ(get.body, body);
  EXPECT_EQ(lastReceived, body.size());
  EXPECT_EQ(server.Requests(), QStringList({"HEAD /gyogyszer/adat.zip", "GET /gyogyszer/adat.zip"}));

  // Unknown path, a status forced on every answer, and nobody listening: failures, no body.
  const platform::http::Response missing = platform::http::Get(server.Url("/nincs"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  server.OverrideStatus(503);
  const platform::http::Response refused = platform::http::Get(server.Url("/gyogyszer/adat.zip"));
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 503);
  EXPECT_TRUE(refused.body.isEmpty());
  server.OverrideStatus(0);
  server.OmitContentLength(true);
  const platform::http::Response unannounced = platform::http::Get(server.Url("/gyogyszer/adat.zip"));
  EXPECT_TRUE(unannounced.ok);
  EXPECT_EQ(unannounced.body, body);
  EXPECT_FALSE(platform::http::Head(server.Url("/gyogyszer/adat.zip")).contentLength.has_value());

  // Port 1 has nobody listening.
  const platform::http::Response noServer = platform::http::Get(QStringLiteral("http://127.0.0.1:1/x"), {}, 5);
  EXPECT_FALSE(noServer.ok);
  EXPECT_EQ(noServer.status, 0);
  EXPECT_FALSE(noServer.error.isEmpty());
}

// A body is held in memory: one over the cap ends the transfer, whether the server announces
// its length (refused before the body comes) or not (stopped once the cap is passed).
TEST(HttpTest, ABodyOverTheCapFailsAnnouncedOrNot) {
  testsupport::HttpServer server;
  const qint64 cap = 256 * 1024;
  server.Serve("/nagy", QByteArray(4 * 1024 * 1024, 'x'));
  server.Serve("/kicsi", QByteArray(cap, 'y'));
  for (const bool announced : {true, false}) {
    SCOPED_TRACE(announced ? "announced" : "not announced");
    server.OmitContentLength(!announced);
    qint64 received = 0;
    const platform::http::Response big = platform::http::Get(
        server.Url("/nagy"), [&](qint64 r, qint64) { received = std::max(received, r); },
        platform::http::kDefaultTimeoutSeconds, cap);
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.body.isEmpty());
    EXPECT_TRUE(big.error.contains(QStringLiteral("nagyobb a megengedett"))) << big.error.toStdString();
    EXPECT_LT(received, 2 * cap);
    // Exactly the cap is still a whole body.
    const platform::http::Response fits =
        platform::http::Get(server.Url("/kicsi"), {}, platform::http::kDefaultTimeoutSeconds, cap);
    EXPECT_TRUE(fits.ok) << fits.error.toStdString();
    EXPECT_EQ(fits.body.size(), cap);
  }
}

}  // namespace httptest
