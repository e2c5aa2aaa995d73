/*
 * Keeps the current microphone in step with the connected devices, the system default and the
 * stored favourites. A device notice is debounced, the devices are listed on a queue, and the
 * result returns to this object's thread, where apply() stores it and reresolve() asks MicResolver
 * for the answer. choose() is the other way in: it writes the favourites and resolves against the
 * last listing. Signals follow changes of state, while onSwitch and onConnected are called for a
 * narrower set of them.
 */
#include "audio/MicrophoneSelection.h"

#include "audio/MicrophoneSettings.h"

#include <QSet>

namespace vq {

namespace {

// The built-in microphone sits under a closed lid: it hears nothing worth recording.
bool underClosedLid(const MicrophoneInfo& device)
{
    // Either sign is enough: the form factor must match exactly, the port only contain the text,
    // so "analog-input-internal-mic" counts.
    return device.formFactor == QLatin1String("internal") ||
        device.activePort.contains(QLatin1String("internal-mic"), Qt::CaseInsensitive);
}

AudioDevice asDevice(const MicrophoneInfo& info) { return AudioDevice{info.uid, info.name}; }

} // namespace

// Resolving against no devices gives resolved() a value before the first listing arrives.
MicrophoneSelection::MicrophoneSelection(MicrophoneDevices& devices, MicrophoneSettings& settings, Clock& clock)
    : m_devices(devices)
    , m_settings(settings)
    , m_clock(clock)
    , m_resolved(MicResolver::resolve(settings.favouriteMicrophones(), {}, std::nullopt))
{ }

// The watch and the timer both capture `this`, so they are withdrawn before the members go.
MicrophoneSelection::~MicrophoneSelection()
{
    if (m_watch)
        m_devices.unwatch(*m_watch);
    if (m_debounce)
        m_clock.cancelTimer(*m_debounce);
}

QList<AudioDevice> MicrophoneSelection::favourites() const { return m_settings.favouriteMicrophones(); }

void MicrophoneSelection::startListening()
{
    if (m_listening)
        return;
    m_listening = true;
    // Notices come on the sound server's thread; the model is touched on the main thread only.
    m_watch = m_devices.watch([this] {
        QMetaObject::invokeMethod(
            this, [this] { scheduleRelist(); }, Qt::QueuedConnection);
    });
    devicesDidChange();
}

void MicrophoneSelection::scheduleRelist()
{
    // Each notice restarts the wait, so a burst ends in one listing: notices at 0, 100 and 200 ms
    // list once, at 500 ms.
    if (m_debounce)
        m_clock.cancelTimer(*m_debounce);
    m_debounce = m_clock.startTimer(kRelistDelayMs, [this] {
        // The timer has fired, so its id is dropped; otherwise the next notice or the destructor
        // would cancel a spent timer.
        m_debounce.reset();
        devicesDidChange();
    });
}

void MicrophoneSelection::devicesDidChange()
{
    // Listings can overlap, for example relist() during a slow one. If 4 and 5 are both under way,
    // m_listing is 5 and the result of 4 is dropped on arrival.
    const quint64 generation = ++m_listing;
    m_queue.async([this, generation] {
        Listing listing;
        const bool lidClosed = m_devices.isLaptop() && m_devices.lidClosed();
        for (const MicrophoneInfo& info : m_devices.inputs())
            if (!(lidClosed && underClosedLid(info)))
                listing.connected.append(asDevice(info));
        if (const auto fallback = m_devices.defaultInput())
            listing.systemDefault = asDevice(*fallback);
        // The listing travels by value, so the queue never touches the members that apply()
        // changes.
        QMetaObject::invokeMethod(
            this,
            [this, generation, listing] {
                if (generation == m_listing)
                    apply(listing);
            },
            Qt::QueuedConnection);
    });
}

void MicrophoneSelection::apply(const Listing& listing)
{
    // The first listing only sets the starting point: devices already present then count neither
    // as appeared nor as a switch.
    const bool listedBefore = std::exchange(m_listed, true);
    bool appeared = false;
    if (!listing.connected.isEmpty()) {
        QSet<QString> before;
        for (const AudioDevice& device : m_connected)
            before.insert(device.uid);
        // From {A} to {A, B} something appeared; from {A, B} to {A}, or when only A's name
        // changed, nothing did. An empty listing never counts.
        appeared = m_connected.isEmpty();
        for (const AudioDevice& device : listing.connected)
            appeared = appeared || !before.contains(device.uid);
    }
    appeared = appeared && listedBefore;

    // Slots on connectedChanged still see the previous default and resolved microphone, which are
    // updated further down.
    if (m_connected != listing.connected) {
        m_connected = listing.connected;
        Q_EMIT connectedChanged();
    }
    if (m_systemDefault != listing.systemDefault) {
        m_systemDefault = listing.systemDefault;
        Q_EMIT systemDefaultChanged();
    }
    reresolve(listedBefore);
    if (appeared && onConnected)
        onConnected();
    Q_EMIT listingApplied();
}

// With `announce` false the state, the signal and the log still follow; only onSwitch stays
// silent.
void MicrophoneSelection::reresolve(bool announce)
{
    const ResolvedMic next = MicResolver::resolve(favourites(), m_connected, m_systemDefault);
    if (next == m_resolved)
        return;
    const ResolvedMic old = std::exchange(m_resolved, next);
    Q_EMIT resolvedChanged();
    m_log.notice("microphone now ", next.device ? next.device->name : QStringLiteral("none"), " (", next.reason.text(),
                 ")");
    if (!announce || !onSwitch)
        return;
    if (!old.device && !next.device)
        return;
    // The answer differs yet names the same device, so nothing was switched.
    if (old.device && next.device && old.device->uid == next.device->uid)
        return;
    // Stays false when there was no old device, so going from none to some microphone is not taken
    // for a loss.
    bool oldGone = false;
    if (old.device) {
        oldGone = true;
        for (const AudioDevice& device : m_connected)
            oldGone = oldGone && device.uid != old.device->uid;
    }
    // Tested before the loss below, so a favourite that takes over just as the fallback goes is
    // told as favouriteBack, and only once.
    if (next.reason.kind == MicReason::Kind::favourite && old.reason.kind != MicReason::Kind::favourite &&
        next.device) {
        onSwitch(Switch::favouriteBack, next.device->name);
        return;
    }
    // Without favourites the system default is followed silently, and so is a change while the old
    // device is still connected.
    if (oldGone && !favourites().isEmpty()) {
        if (next.device)
            onSwitch(Switch::otherInUse, next.device->name);
        else
            onSwitch(Switch::noneConnected, std::nullopt);
    }
}

void MicrophoneSelection::choose(const std::optional<QString>& uid)
{
    if (!uid) {
        m_settings.setFavouriteMicrophones({});
    } else {
        // The first match wins and connected devices are searched first, so a listed entry is
        // preferred to the stored one. A uid found in neither list is kept with the uid as its
        // name.
        std::optional<AudioDevice> device;
        for (const AudioDevice& d : m_connected)
            if (!device && d.uid == *uid)
                device = d;
        for (const AudioDevice& d : favourites())
            if (!device && d.uid == *uid)
                device = d;
        m_settings.setFavouriteMicrophones(
            MicResolver::choosing(device.value_or(AudioDevice{*uid, *uid}), favourites()));
    }
    m_log.info("microphone chosen (system default: ", uid ? "false" : "true", ")");
    reresolve(false);
}

MicLadder MicrophoneSelection::ladder() const
{
    return MicResolver::ladder(m_resolved, favourites(), m_connected, m_systemDefault);
}

// Favourites come first, in their order and even when absent, then the other connected devices.
// Favourites A, B with B, C connected give A (not connected), B, C.
QList<MicrophoneSelection::MenuRow> MicrophoneSelection::menuRows() const
{
    QSet<QString> connectedUids;
    for (const AudioDevice& device : m_connected)
        connectedUids.insert(device.uid);
    QList<MenuRow> rows;
    QSet<QString> favouriteUids;
    for (const AudioDevice& favourite : favourites()) {
        favouriteUids.insert(favourite.uid);
        AudioDevice shown = favourite;
        // The listing's entry replaces the stored one, so the row shows the name the device has
        // now.
        for (const AudioDevice& device : m_connected)
            if (device.uid == favourite.uid)
                shown = device;
        rows.append({shown, connectedUids.contains(favourite.uid)});
    }
    for (const AudioDevice& device : m_connected)
        if (!favouriteUids.contains(device.uid))
            rows.append({device, true});
    return rows;
}

// None when the microphone in use is not a favourite, as when the system default is followed.
std::optional<QString> MicrophoneSelection::tickedUID() const
{
    if (!m_resolved.device)
        return std::nullopt;
    for (const AudioDevice& favourite : favourites())
        if (favourite.uid == m_resolved.device->uid)
            return favourite.uid;
    return std::nullopt;
}

} // namespace vq
