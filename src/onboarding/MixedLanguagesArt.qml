import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The picture of the pause before the mixed-language takes, drawn in pencil: a sheet of typed
// lines, and from either side a dashed arrow bringing words of the two languages onto it (the
// host writes the languages' names at the arrows' tails).
Canvas {
    id: art

    readonly property color paper: OB.white
    readonly property color pencil: OB.sketchLine
    readonly property color edge: OB.hairline
    readonly property color other: OB.warmBubble
    readonly property color english: OB.slateTint
    readonly property color englishInk: OB.slate

    width: 375
    height: 300
    // Painted on the GUI thread as soon as it is asked, so a still picture has it.
    renderStrategy: Canvas.Immediate
    Accessible.ignored: true
    onPaperChanged: requestPaint()
    onPencilChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.lineCap = "round"
        ctx.lineJoin = "round"

        // The sheet, a little askew.
        ctx.save()
        ctx.translate(187, 170)
        ctx.rotate(-2 * Math.PI / 180)
        ctx.fillStyle = art.paper
        ctx.strokeStyle = art.edge
        ctx.lineWidth = 1
        ctx.beginPath()
        ctx.roundedRect(-88, -92, 176, 184, 6, 6)
        ctx.fill()
        ctx.stroke()
        // The typed lines: words of both languages, side by side on each line.
        const lines = [[34, 46, 38], [52, 30, 44], [40, 58], [28, 40, 36], [46, 34]]
        for (let row = 0; row < lines.length; ++row) {
            let x = -66
            const y = -60 + row * 28
            for (let w = 0; w < lines[row].length; ++w) {
                const length = lines[row][w]
                ctx.fillStyle = (row + w) % 2 === 0 ? art.other : art.english
                ctx.beginPath()
                ctx.roundedRect(x, y - 6, length, 12, 6, 6)
                ctx.fill()
                ctx.strokeStyle = art.pencil
                ctx.lineWidth = 1.4
                ctx.beginPath()
                ctx.moveTo(x + 4, y + 1)
                ctx.lineTo(x + length - 4, y)
                ctx.stroke()
                x += length + 8
            }
        }
        ctx.restore()

        // The arrows from the two names onto the sheet.
        ctx.setLineDash([3.5, 3.5])
        ctx.lineWidth = 1.6
        ctx.strokeStyle = art.pencil
        ctx.beginPath()
        ctx.moveTo(66, 122)
        ctx.quadraticCurveTo(70, 160, 112, 168)
        ctx.stroke()
        ctx.strokeStyle = art.englishInk
        ctx.beginPath()
        ctx.moveTo(322, 114)
        ctx.quadraticCurveTo(318, 150, 266, 150)
        ctx.stroke()
        ctx.setLineDash([])
        ctx.strokeStyle = art.pencil
        ctx.beginPath()
        ctx.moveTo(104, 162)
        ctx.lineTo(112, 168)
        ctx.lineTo(104, 174)
        ctx.stroke()
        ctx.strokeStyle = art.englishInk
        ctx.beginPath()
        ctx.moveTo(274, 144)
        ctx.lineTo(266, 150)
        ctx.lineTo(274, 156)
        ctx.stroke()
    }
}
