// What a page or a server sends cannot freeze or exhaust the browser: a
// stalled server, thousands of controls, long calls.
#include <QElapsedTimer>
#include <QTimer>

#include "BrowserFixture.h"
#include "support/TestHttpServer.h"

using namespace vexlo_test;

namespace {

const char* kClassId = "clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35";

// Gives the controls the ids V0, V1 and so on, counted from zero. The tests' scripts use these ids
// directly as variables, so a page of 40 ends with V39.
std::string PlayerPage(int controls) {
  std::string html = "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Много</title></head><body>";
  for (int i = 0; i < controls; ++i)
    html += "<object id='V" + std::to_string(i) + "' classid='" + kClassId + "' width='60' height='40'></object>";
  return html + "</body></html>";
}

TEST_F(BrowserTest, AStalledServerNeitherFreezesTheWindowNorHangsTheCall) {
  TestHttpServer server;
  server.Serve("/k/p.htm", PlayerPage(1));
  server.Stall("/k/p.files/slow.geo");
  Open(QString::fromStdString(server.Url("/k/p.htm")));
  // The timer fires only while this thread's event loop runs, so the count shows whether the
  // window kept handling events during the call.
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(100);
  QElapsedTimer clock;
  clock.start();
  // The script catches the exception itself, so the text is either 'loaded' or the error message.
  const vx::TEvalResult r = Eval("try { V0.Load('slow.geo', location.href, ''); 'loaded' } catch (e) { e.message }");
  const qint64 took = clock.elapsed();
  EXPECT_TRUE(r.Text.contains(QString::fromUtf8("не загружен"))) << r.Text.toStdString();
  EXPECT_LT(took, 40000) << "the call must fail after about 20 s without data";
  // Half the ideal count is enough: a call of 20000 ms allows 200 ticks and needs more than 100.
  EXPECT_GT(ticks, int(took / 100) / 2) << "the window's events stopped while the server stalled";
}

TEST_F(BrowserTest, APageGetsAtMost32ControlsTheRestSayWhy) {
  std::ofstream(Page("geometry/constructions/many.htm"), std::ios::binary) << PlayerPage(40);
  OpenPage("geometry/constructions/many.htm");
  EXPECT_EQ(Controls().Count(), 32);
  // With ids from zero, V31 is the 32nd control and V32 the first one refused, which has no Load
  // method.
  EXPECT_EQ(Value("typeof V31.Load + ' ' + typeof V32.Load"), "function undefined");
  EXPECT_TRUE(Value("V39.textContent").contains("32")) << Value("V39.textContent").toStdString();
}

// Each of the 2000 pieces has nine characters: five letters, a quote, a backslash, a space and one
// digit, which makes 18000.
TEST_F(BrowserTest, LongCallsTravelInPiecesUpTo16MB) {
  std::ofstream(Page("geometry/constructions/long.htm"), std::ios::binary) << PlayerPage(1);
  OpenPage("geometry/constructions/long.htm");
  // 18 000 characters there and back, Cyrillic ones, quotes and backslashes among them.
  EXPECT_EQ(Value("var s = ''; for (var i = 0; i < 2000; i++) s += 'дробь\"\\\\ ' + i % 10; V0.Ans = s;"
                  " V0.Ans === s ? 'same ' + s.length : 'differs ' + V0.Ans.length"),
            "same 18000");
  EXPECT_EQ(Value("var big = 'x'.repeat(3 * 1024 * 1024); V0.Ans = big; V0.Ans.length"), QString::number(3 * 1024 * 1024));
  // Nothing in the script catches the refusal, so it reaches the test as a failed result carrying
  // the message.
  const vx::TEvalResult r = Eval("V0.Ans = 'x'.repeat(17 * 1024 * 1024); 'sent'");
  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(r.Text.contains(QString::fromUtf8("16 МБ"))) << r.Text.toStdString();
  // Ans still has the 3145728 characters set before, so this check depends on the earlier
  // assignment.
  EXPECT_EQ(Value("V0.Ans.length"), QString::number(3 * 1024 * 1024)) << "the refused call changed nothing";
}

}  // namespace
