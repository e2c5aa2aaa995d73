/*
 * Watches keys and mouse buttons across the X display and uses grabs to hold back those the sink
 * wants swallowed. start() opens a Session and passes it to the tap thread, where run() applies
 * rule changes, drains events and sleeps in poll(). Raw XInput events and the core events of the
 * grabs both go to the translator, whose answer keeps or replays the core ones. Other threads
 * steer the loop through flags under m_mutex, a condition variable and an eventfd. After a lost
 * connection the loop waits for enable() and then tries to reconnect.
 */
#include "platform/linux/X11EventSource.h"

#include "platform/linux/HeldKeys.h"
#include "platform/linux/XInputTranslator.h"
#include "platform/linux/XcbXkb.h"
#include "platform/linux/XkbKeymapCache.h"

#include <xcb/xinput.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vq::x11 {

namespace {

constexpr int kFirstRetryMs = 500;
// The pause doubles with each failed attempt up to this limit: 500, 1000, 2000, 4000, 8000, then
// 8000 ms each time.
constexpr int kLongestRetryMs = 8000;

} // namespace

// One connection's worth of the tap: opened on the calling thread, then used by the tap's thread
// alone. Its grabs end with it (X drops a client's grabs when its connection closes).
class X11EventSource::Session {
public:
    static Result<std::unique_ptr<Session>, Error> open(X11EventSource& source);
    ~Session();

    int fd() const { return xcb_get_file_descriptor(m_x->get()); }
    bool broken() const { return m_x->broken(); }
    // Reads every event that has arrived and hands it on; sends what that produced.
    void drain();
    // Moves the grabs to those the rules need.
    void applyRules(SwallowSet rules);

private:
    explicit Session(X11EventSource& source, std::unique_ptr<XConnection> x) : m_source(source), m_x(std::move(x)) { }
    Result<void, Error> setUp();
    bool loadKeyboard(bool atStart);
    void loadButtons();
    void findXTestDevices();
    void regrab();
    // Answers whether it read the keyboard (and so may have queued events).
    bool reloadKeyboardIfChanged();

    void onError(const xcb_generic_error_t* error);

    X11EventSource& m_source;
    std::unique_ptr<XConnection> m_x;
    // Generic events carry the opcode of their extension; drain() compares it with this one to
    // pass over those that are not XInput's.
    quint8 m_xiOpcode = 0;
    quint8 m_xkbEventBase = 0;
    qint32 m_keyboardId = -1;
    xkb_context* m_xkb = nullptr;
    // Bound to the sink on construction, so m_source must be declared above it and its m_sink set
    // before a Session is made.
    XInputTranslator m_translator{*m_source.m_sink};
    // Kept so that regrab() can plan again when only the keymap or the button map has changed.
    SwallowSet m_rules;
    // What the last plan asked for, which regrab() compares with the next one.
    XGrabSet m_grabs;
    std::map<quint32, XGrab> m_grabRequests; // sequence -> grab, to name a refused one
    bool m_keyboardChanged = false;
};

Result<std::unique_ptr<X11EventSource::Session>, X11EventSource::Error>
X11EventSource::Session::open(X11EventSource& source)
{
    std::unique_ptr<XConnection> x = source.m_connect();
    if (!x)
        return Error::noDisplay;
    std::unique_ptr<Session> session(new Session(source, std::move(x)));
    // A failed setUp() destroys the half-built session on return, so the destructor has to cope
    // with a null m_xkb.
    if (Result<void, Error> set = session->setUp(); !set)
        return set.error();
    return session;
}

X11EventSource::Session::~Session()
{
    // Flushed because the requests would otherwise stay in xcb's buffer. With a broken connection
    // there is no server left to tell.
    if (!m_x->broken()) {
        xcb_ungrab_key(m_x->get(), XCB_GRAB_ANY, m_x->root(), XCB_MOD_MASK_ANY);
        xcb_ungrab_button(m_x->get(), XCB_BUTTON_INDEX_ANY, m_x->root(), XCB_MOD_MASK_ANY);
        xcb_flush(m_x->get());
    }
    if (m_xkb)
        xkb_context_unref(m_xkb);
}

// Events are selected before the keymap and the devices are read. A change between the two steps
// then arrives as an event and leads to another read; the other way round it would go unnoticed.
Result<void, X11EventSource::Error> X11EventSource::Session::setUp()
{
    xcb_connection_t* c = m_x->get();
    if (!m_x->hasExtension(xcb_input_id))
        return Error::unsupported;
    m_xiOpcode = xcb_get_extension_data(c, &xcb_input_id)->major_opcode;
    // XInput 2.1 or later: raw events keep coming while another client grabs the keyboard.
    Owned<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    // 2.2 is asked for and the server may answer with less: 2.1 passes, 2.0 does not.
    if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1))
        return Error::unsupported;

    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_xkbEventBase, nullptr))
        return Error::unsupported;
    m_keyboardId = xkb_x11_get_core_keyboard_device_id(c);
    m_xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (m_keyboardId < 0 || !m_xkb)
        return Error::unsupported;
    // Repeats of a grabbed key come as presses alone, not as release-press pairs.
    Owned<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
        c,
        xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                 XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
        nullptr));
    const quint16 keymapEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    // Both kinds are selected whole, so no list of details has to be passed.
    xcb_xkb_select_events(c, quint16(m_keyboardId), keymapEvents, 0, keymapEvents, 0xff, 0xff, nullptr);

    // Laid out as the request expects it: a 4-byte head whose length of 1 announces one 4-byte
    // word of bits, then the next entry straight after it, 16 bytes in all.
    struct {
        xcb_input_event_mask_t head;
        quint32 bits;
    } masks[2] = {
        {{XCB_INPUT_DEVICE_ALL_MASTER, 1},
         XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
             XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE},
        {{XCB_INPUT_DEVICE_ALL, 1}, XCB_INPUT_XI_EVENT_MASK_HIERARCHY},
    };
    // Raw events are taken from the master devices alone, or a press would be reported for its
    // slave device as well. Hierarchy changes can only be selected for all devices, hence the
    // second entry.
    xcb_input_xi_select_events(c, m_x->root(), 2, &masks[0].head);

    if (!loadKeyboard(true))
        return Error::unsupported;
    loadButtons();
    findXTestDevices();
    // Waits until the server has handled the requests above, so that a connection lost meanwhile
    // shows in the check below.
    m_x->sync();
    if (m_x->broken())
        return Error::noDisplay;
    return {};
}

bool X11EventSource::Session::loadKeyboard(bool atStart)
{
    xcb_connection_t* c = m_x->get();
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(m_xkb, c, m_keyboardId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    const std::optional<ModifierMapping> modifiers = readModifierMapping(c);
    // Both parts or neither: on failure the translator and the published map stay as they were. At
    // start that makes setUp() fail; later the old keymap simply remains in use.
    if (!keymap || !modifiers) {
        if (keymap)
            xkb_keymap_unref(keymap);
        return false;
    }
    auto keyboard = std::make_shared<const XKeyboardMap>(keymap, *modifiers);
    xkb_keymap_unref(keymap);
    {
        // Other threads copy this pointer through keyboard(). The map is const and shared, so one
        // they already hold stays valid after the switch.
        std::lock_guard lock(m_source.m_mutex);
        m_source.m_keyboard = keyboard;
    }
    // Keys already down when we start count as held; later, the events say which are.
    if (atStart)
        m_translator.setKeyboard(std::move(keyboard), readKeycodesDown(c).value_or(std::vector<quint8>{}));
    else
        m_translator.changeKeyboard(std::move(keyboard));
    return true;
}

void X11EventSource::Session::loadButtons()
{
    xcb_connection_t* c = m_x->get();
    Owned<xcb_get_pointer_mapping_reply_t> reply(xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr));
    // Without a reply the translator gets an empty map instead of keeping an earlier one.
    if (!reply) {
        m_translator.setButtonMap({});
        return;
    }
    const quint8* map = xcb_get_pointer_mapping_map(reply.get());
    m_translator.setButtonMap(std::vector<quint8>(map, map + reply->map_len));
}

// Builds the whole set anew each time, because the server can give the id of a removed device to
// another one. If the query fails, no device counts as synthetic.
void X11EventSource::Session::findXTestDevices()
{
    xcb_connection_t* c = m_x->get();
    Owned<xcb_input_xi_query_device_reply_t> reply(
        xcb_input_xi_query_device_reply(c, xcb_input_xi_query_device(c, XCB_INPUT_DEVICE_ALL), nullptr));
    std::set<quint16> xtest;
    if (!reply) {
        m_translator.setSyntheticDevices(xtest);
        return;
    }
    for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem > 0;
         xcb_input_xi_device_info_next(&it)) {
        const QByteArray name(xcb_input_xi_device_info_name(it.data), xcb_input_xi_device_info_name_length(it.data));
        // Every master has its own XTest slaves ("Virtual core XTEST keyboard").
        if (name.contains(" XTEST "))
            xtest.insert(it.data->deviceid);
    }
    m_translator.setSyntheticDevices(std::move(xtest));
}

void X11EventSource::Session::applyRules(SwallowSet rules)
{
    m_rules = std::move(rules);
    regrab();
}

// Works by difference: with A and B grabbed and B and C wanted, it releases A, requests C and
// leaves B alone. A key that stays in the plan therefore has no moment without its grab.
void X11EventSource::Session::regrab()
{
    xcb_connection_t* c = m_x->get();
    const XGrabSet wanted = planGrabs(m_rules, m_translator.keyboard(), m_translator.buttonCount());
    m_grabRequests.clear(); // refusals of earlier requests have come by now
    // Releases first: a plan never grabs one key both for any and for given modifiers, and
    // releasing "any" drops every grab of that key.
    for (const XGrab& g : m_grabs) {
        // Moving one key from any modifiers to 0x4 shows why the order matters: if requested
        // first, the 0x4 grab would go again with the release of "any".
        if (wanted.count(g))
            continue;
        if (g.device == XGrab::Device::keyboard)
            xcb_ungrab_key(c, g.detail, m_x->root(), g.modifiers);
        else
            xcb_ungrab_button(c, g.detail, m_x->root(), g.modifiers);
    }
    for (const XGrab& g : wanted) {
        if (m_grabs.count(g))
            continue;
        // Synchronous: the device freezes at each event until the sink has answered for it.
        const xcb_void_cookie_t cookie = g.device == XGrab::Device::keyboard
            ? xcb_grab_key(c, 0, m_x->root(), g.modifiers, g.detail, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC)
            : xcb_grab_button(c, 0, m_x->root(), XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                              XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, g.detail, g.modifiers);
        // Nothing waits for an answer here. A refusal arrives later as an error with this sequence
        // number, and onError() finds the grab by it.
        m_grabRequests[cookie.sequence] = g;
    }
    // Refused grabs are included, so within a session one is requested again only after a plan has
    // left it out.
    m_grabs = wanted;
    // Events that arrive during this wait are queued inside xcb, so the queue must be read again
    // before the thread sleeps: run() calls drain() next, and drain() goes on looping.
    m_x->sync(); // the grabs hold once this returns
    std::lock_guard lock(m_source.m_mutex);
    // Published after the sync, so a thread that finds a rule in grabbedRules() knows that the
    // server has already handled its requests.
    m_source.m_grabs = m_grabs;
    m_source.m_grabbedRules = m_rules;
}

void X11EventSource::Session::drain()
{
    xcb_connection_t* c = m_x->get();
    // Reading a new keymap waits for replies, and events that come meanwhile are queued inside
    // xcb, where poll() cannot see them: a grabbed press among them would freeze the keyboard.
    // So the queue is read again until a pass leaves no new keymap to read.
    do {
        while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
            // The top bit only marks events another client sent; without it they reach the same
            // cases.
            const quint8 type = event->response_type & 0x7f;
            // Notices of a new keymap come in bursts: it is read once, before the next input event.
            if (type == XCB_GE_GENERIC || (type >= XCB_KEY_PRESS && type <= XCB_BUTTON_RELEASE))
                reloadKeyboardIfChanged();
            switch (type) {
            case 0: onError(reinterpret_cast<const xcb_generic_error_t*>(event.get())); break;
            case XCB_GE_GENERIC: {
                const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
                if (ge->extension != m_xiOpcode)
                    break;
                switch (ge->event_type) {
                case XCB_INPUT_RAW_KEY_PRESS:
                case XCB_INPUT_RAW_KEY_RELEASE: {
                    const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(ge);
                    // The field is 32 bits wide but keycodes end at 255. Cut down to a byte, 300
                    // would pass for key 44.
                    if (raw->detail <= 255)
                        m_translator.rawKey(quint8(raw->detail), ge->event_type == XCB_INPUT_RAW_KEY_PRESS,
                                            raw->sourceid, raw->time);
                    break;
                }
                case XCB_INPUT_RAW_BUTTON_PRESS:
                case XCB_INPUT_RAW_BUTTON_RELEASE: {
                    const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(ge);
                    m_translator.rawButton(raw->detail, ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS, raw->sourceid,
                                           raw->time);
                    break;
                }
                case XCB_INPUT_HIERARCHY: findXTestDevices(); break;
                default: break;
                }
                break;
            }
            case XCB_KEY_PRESS:
            case XCB_KEY_RELEASE: {
                // Our grab froze the keyboard at this event: keep it, or replay it to the application.
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
                const bool swallow = m_translator.coreKey(key->detail, type == XCB_KEY_PRESS, key->time);
                // Without an answer the keyboard would stay frozen. Keeping the event lets the
                // keyboard run on to the next one and freeze there, so the release gets its own
                // decision; replaying ends the grab and passes the event on.
                xcb_allow_events(c, swallow ? XCB_ALLOW_SYNC_KEYBOARD : XCB_ALLOW_REPLAY_KEYBOARD, XCB_CURRENT_TIME);
                break;
            }
            case XCB_BUTTON_PRESS:
            case XCB_BUTTON_RELEASE: {
                const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event.get());
                const bool swallow = m_translator.coreButton(button->detail, type == XCB_BUTTON_PRESS, button->time);
                // The pointer freezes separately from the keyboard and so needs its own pair of
                // modes.
                xcb_allow_events(c, swallow ? XCB_ALLOW_SYNC_POINTER : XCB_ALLOW_REPLAY_POINTER, XCB_CURRENT_TIME);
                break;
            }
            case XCB_MAPPING_NOTIFY:
                // The plan depends on the number of buttons, so the grabs are worked out again
                // with the new map.
                if (reinterpret_cast<const xcb_mapping_notify_event_t*>(event.get())->request == XCB_MAPPING_POINTER) {
                    loadButtons();
                    regrab();
                } else {
                    m_keyboardChanged = true;
                }
                break;
            default:
                // XKB events share a single event code. As setUp() selected only the two keymap
                // kinds, the subtype need not be looked at.
                if (m_xkbEventBase && type == m_xkbEventBase)
                    m_keyboardChanged = true;
                break;
            }
        }
    } while (reloadKeyboardIfChanged());
    // Sends the answers given above. Left in the buffer while the thread sleeps in poll(), they
    // would keep the devices frozen.
    xcb_flush(c);
}

bool X11EventSource::Session::reloadKeyboardIfChanged()
{
    if (!m_keyboardChanged)
        return false;
    // Cleared even if the load then fails; otherwise the loop in drain() would never end on a
    // keymap that cannot be read.
    m_keyboardChanged = false;
    if (loadKeyboard(false))
        regrab();
    // True after a failed load as well, since waiting for its replies may have queued events all
    // the same.
    return true;
}

void X11EventSource::Session::onError(const xcb_generic_error_t* error)
{
    // The full number is matched because the 16-bit one in the error wraps around after 65535.
    // Errors from requests other than grabs are not found here and are ignored.
    const auto it = m_grabRequests.find(error->full_sequence);
    if (it == m_grabRequests.end())
        return;
    const XGrab g = it->second;
    m_grabRequests.erase(it);
    if (g.device == XGrab::Device::keyboard)
        m_source.m_log.warning("Another program holds key ", m_translator.keyboard().storedCode(g.detail),
                               " (modifiers 0x", QString::number(g.modifiers, 16), "); it cannot be swallowed");
    else
        m_source.m_log.warning("Another program holds mouse button ", tapButtonFor(g.detail).value_or(0),
                               "; it cannot be swallowed");
}

X11EventSource::X11EventSource(Connector connect)
    : m_connect(std::move(connect)), m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{ }

// The thread may be waiting on the condition variable or sleeping in poll(), so both are
// signalled. The descriptor is closed only after the join because the thread reads from it until
// then.
X11EventSource::~X11EventSource()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    wake();
    if (m_thread.joinable())
        m_thread.join();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

Result<void, EventSource::Error> X11EventSource::start(EventSink& sink)
{
    {
        std::lock_guard lock(m_mutex);
        // Once started, a further call changes nothing and the first sink stays. A failed start
        // leaves m_started false, so it can be tried again.
        if (m_started)
            return {};
    }
    if (m_wakeFd < 0)
        return Error::unsupported;
    m_sink = &sink;
    // Opened on the calling thread so that the caller gets the error directly; the thread exists
    // only if this worked.
    Result<std::unique_ptr<Session>, Error> opened = Session::open(*this);
    if (!opened)
        return opened.error();
    std::unique_ptr<Session> session = std::move(*opened);
    {
        std::lock_guard lock(m_mutex);
        m_started = true;
        // Makes the first pass of run() fetch the swallow set and place the first grabs.
        m_setChanged = true;
    }
    m_thread = std::thread(&X11EventSource::run, this, std::move(session));
    return {};
}

bool X11EventSource::isRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_started && !m_stopping;
}

// Lets run() open a new session after a lost connection. That wait is on the condition variable,
// so no wake() is needed.
void X11EventSource::enable()
{
    {
        std::lock_guard lock(m_mutex);
        m_enabled = true;
    }
    m_changed.notify_all();
}

// This and releaseGrabs() clear each other's flag, so the later call wins if both come before the
// thread looks. The flag is set before wake(), so the woken thread is sure to find it.
void X11EventSource::swallowSetChanged()
{
    {
        std::lock_guard lock(m_mutex);
        m_setChanged = true;
        m_releaseGrabs = false;
    }
    wake();
}

// The thread then applies an empty set without asking the sink. The grabs stay off until a later
// swallowSetChanged() or a reconnection.
void X11EventSource::releaseGrabs()
{
    {
        std::lock_guard lock(m_mutex);
        m_releaseGrabs = true;
        m_setChanged = false;
    }
    wake();
}

void X11EventSource::wake() const
{
    const quint64 one = 1;
    if (m_wakeFd >= 0 && ::write(m_wakeFd, &one, sizeof one) < 0) {
        // The counter is full: the thread has a wake-up pending anyway.
    }
}

XGrabSet X11EventSource::grabs() const
{
    std::lock_guard lock(m_mutex);
    return m_grabs;
}

SwallowSet X11EventSource::grabbedRules() const
{
    std::lock_guard lock(m_mutex);
    return m_grabbedRules;
}

std::shared_ptr<const XKeyboardMap> X11EventSource::keyboard() const
{
    std::lock_guard lock(m_mutex);
    return m_keyboard;
}

// Asks the server over m_query instead of using the session's connection, which belongs to the tap
// thread. nullopt means that the state is unknown, for lack of a keymap, a connection or a reply;
// an empty list means that no key is down.
std::optional<std::vector<quint16>> X11EventSource::keysDownNow() const
{
    const auto map = keyboard();
    if (!map)
        return std::nullopt;
    // Taken once keyboard() has released m_mutex, so the tap thread is not held up for the length
    // of a server query.
    std::lock_guard lock(m_queryMutex);
    XConnection* x = m_query.get();
    if (!x)
        return std::nullopt;
    const auto down = readKeycodesDown(x->get());
    // No one reads events from this connection, so they are thrown away after each query instead
    // of piling up.
    x->discardEvents();
    if (!down)
        return std::nullopt;
    std::vector<quint16> codes;
    for (quint8 keycode : *down)
        codes.push_back(map->storedCode(keycode));
    return codes;
}

std::optional<quint64> X11EventSource::currentFlags() const
{
    const auto down = keysDownNow();
    if (!down)
        return std::nullopt;
    // Starts from nothing held and marks each key that is down, so the flags reflect the server's
    // view and not the events seen so far.
    HeldKeys held;
    for (quint16 code : *down)
        held.set(code, true);
    return held.flags();
}

std::optional<bool> X11EventSource::isKeyDown(quint16 keyCode) const
{
    const auto down = keysDownNow();
    // Unknown is passed on as such: answering false here would claim that the key is up.
    if (!down)
        return std::nullopt;
    return std::find(down->begin(), down->end(), keyCode) != down->end();
}

void X11EventSource::run(std::unique_ptr<Session> session)
{
    pthread_setname_np(pthread_self(), "event-tap");
    int retryMs = 0;
    for (;;) {
        if (!session) {
            {
                std::unique_lock lock(m_mutex);
                // m_enabled stays set through failed attempts, so one enable() covers all the
                // retries that follow it.
                m_changed.wait(lock, [&] { return m_stopping || m_enabled; });
                // The first attempt after a loss goes ahead without a pause. Only stopping cuts a
                // pause short; another enable() does not.
                if (retryMs > 0)
                    m_changed.wait_for(lock, std::chrono::milliseconds(retryMs), [&] { return m_stopping; });
                if (m_stopping)
                    break;
            }
            Result<std::unique_ptr<Session>, Error> opened = Session::open(*this);
            if (!opened) {
                retryMs = retryMs == 0 ? kFirstRetryMs : std::min(retryMs * 2, kLongestRetryMs);
                m_log.warning("Could not reach the X display again; next try in ", retryMs, " ms");
                continue;
            }
            session = std::move(*opened);
            retryMs = 0;
            m_log.notice("Reconnected to the X display; the event tap runs again");
            std::lock_guard lock(m_mutex);
            // A new connection starts without grabs, so the rules have to be applied again.
            m_setChanged = true;
        }

        bool readRules = false;
        bool release = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            // Both flags are taken and cleared in one locked step. A change that comes while the
            // rules are being applied sets its flag anew and is handled on the next pass.
            std::swap(readRules, m_setChanged);
            std::swap(release, m_releaseGrabs);
        }
        // Both can be set if a release was requested while disconnected and the reconnection then
        // asked for the rules; the release wins.
        if (release)
            session->applyRules({});
        else if (readRules)
            session->applyRules(m_sink->swallowSet());
        // Runs on each pass before poll(), because opening the session or applying rules may have
        // left events inside xcb that the descriptor does not show.
        session->drain();

        if (session->broken()) {
            m_log.error("Lost the connection to the X display; the event tap stops until it is back");
            session.reset();
            {
                std::lock_guard lock(m_mutex);
                // Cleared before the sink is told, so an enable() it makes in response is not
                // overwritten. The sink is called without the lock, which enable() needs.
                m_enabled = false;
                m_grabs.clear();
                m_grabbedRules.clear();
            }
            m_sink->disabled(TapDisabled::byTimeout);
            continue;
        }

        pollfd fds[2] = {{session->fd(), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            continue;
        quint64 wakeUps = 0;
        // One read takes the whole counter and sets it back to zero: three wake() calls made
        // meanwhile cost a single pass.
        if ((fds[1].revents & POLLIN) && ::read(m_wakeFd, &wakeUps, sizeof wakeUps) < 0) {
            // Nothing to read after all (non-blocking).
        }
    }
    // Ends the session first, so the published sets do not turn empty while its grabs are still in
    // place.
    session.reset();
    std::lock_guard lock(m_mutex);
    m_grabs.clear();
    m_grabbedRules.clear();
}

} // namespace vq::x11

namespace vq {

std::shared_ptr<EventSource> makeEventSource() { return std::make_shared<x11::X11EventSource>(); }

} // namespace vq
