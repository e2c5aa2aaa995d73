// The escaped markup and the plain text every styled text reaches a view as.
#include "coach/findings/StyledRun.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace vq;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

TEST(StyledRunsTest, MarkupEscapesEveryRun)
{
    // Plain, strong and underlined.
    const StyledText runs{
        {u("<img src=\"http://127.0.0.1:9/x.png\"> & a  b\nc")}, {u("<b>"), true}, {u("u"), false, true}};
    EXPECT_EQ(StyledRuns::markup(runs, QColor(0, 0, 0, 230)),
              u("&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt; &amp; a &nbsp;b<br>c"
                "<font color=\"#e6000000\"><b>&lt;b&gt;</b></font><u>u</u>"));
    EXPECT_EQ(StyledRuns::markup({{u("x"), true}}), u("<b>x</b>"));
    EXPECT_EQ(StyledRuns::plain(runs), u("<img src=\"http://127.0.0.1:9/x.png\"> & a  b\nc<b>u"));
}

} // namespace
