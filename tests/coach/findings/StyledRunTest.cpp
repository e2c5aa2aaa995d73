// The escaped markup and the plain text every styled text reaches a view as.
#include "coach/findings/StyledRun.h"
#include "support/TestStrings.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;

namespace {

TEST(StyledRunsTest, MarkupEscapesEveryRun)
{
    // Plain, strong and underlined.
    const StyledText runs{
        {u8("<img src=\"http://127.0.0.1:9/x.png\"> & a  b\nc")}, {u8("<b>"), true}, {u8("u"), false, true}};
    EXPECT_EQ(StyledRuns::markup(runs, QColor(0, 0, 0, 230)),
              u8("&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt; &amp; a &nbsp;b<br>c"
                 "<font color=\"#e6000000\"><b>&lt;b&gt;</b></font><u>u</u>"));
    EXPECT_EQ(StyledRuns::markup({{u8("x"), true}}), u8("<b>x</b>"));
    EXPECT_EQ(StyledRuns::plain(runs), u8("<img src=\"http://127.0.0.1:9/x.png\"> & a  b\nc<b>u"));
}

} // namespace
