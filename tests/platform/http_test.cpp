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

}  // namespace httptest
