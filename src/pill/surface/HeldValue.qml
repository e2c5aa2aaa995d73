import QtQuick

// What one content on the pill's surface shows: `live` while it is that content's (its `key`, read
// with the rest of it, the identity of the surface's content now, equals `key`), and once the
// surface has moved on, the last `live` that was: content leaving the surface keeps, while it
// fades out, the look it had as it left.
QtObject {
    id: held

    // The identity of the content this value belongs to.
    property string key
    property var live

    readonly property var value: {
        if (held.live && held.live.key === held.key)
            kept.last = held.live;
        // A content made after the surface had already moved on never saw its own value: it
        // shows the surface's until it leaves.
        return kept.last !== undefined ? kept.last : held.live;
    }
    // The last value of the content's own, kept outside the bindings.
    readonly property var kept: ({ last: undefined })
}
