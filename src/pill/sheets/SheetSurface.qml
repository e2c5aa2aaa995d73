import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The floating material under every sheet of the bar: the pill's glass with its hairline, corner 14.
Rectangle {
    radius: 14
    color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
    border.width: 1
    border.color: Kit.faded(BrandPalette.primary, 0.12)
}
