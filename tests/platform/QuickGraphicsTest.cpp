/*
 * Checks two decisions about drawing from plain input alone, with no OpenGL context or device
 * opened: a renderer's name is sorted into drawing on the processor or not, and a list of device
 * paths into having a graphics device or not.
 */
#include "platform/QuickGraphics.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(QuickGraphicsTest, RasterisersOnTheProcessorAreToldFromGraphicsCards)
{
    // LLVM in the name cannot decide it: the llvmpipe rows and the AMD row both carry it and
    // expect opposite answers.
    const struct {
        const char* renderer;
        bool onProcessor;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        // A card's driver built with LLVM names it too.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"virgl (Intel(R) UHD Graphics 620 (KBL GT2))", false},
        // A context that answers no name keeps OpenGL.
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickGraphics::drawsOnProcessor(c.renderer), c.onProcessor) << c.renderer;
}

TEST(QuickGraphicsTest, OnlyACardOrRenderNodeOrNvidiaDeviceCountsAsAGraphicsDevice)
{
    EXPECT_FALSE(QuickGraphics::hasGraphicsDevice({})) << "no /dev/dri: a container or a bare virtual machine";
    EXPECT_FALSE(QuickGraphics::hasGraphicsDevice({QStringLiteral("/dev/dri/by-path")}));
    // The device stands second, after by-path, so looking at the first entry alone would fail
    // here.
    for (const char* device : {"/dev/dri/card0", "/dev/dri/renderD128", "/dev/nvidiactl"})
        EXPECT_TRUE(QuickGraphics::hasGraphicsDevice({QStringLiteral("/dev/dri/by-path"), QLatin1String(device)}))
            << device;
}

} // namespace
