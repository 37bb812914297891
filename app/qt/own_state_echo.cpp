#include "app/qt/own_state_echo.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

namespace zandel::qt {

namespace {

const char StateAtom[] = "_NET_WM_STATE";

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

TOwnStateEcho::TOwnStateEcho() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) {
    return;
  }
  // Qt has already made the atom; this only looks it up.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, sizeof StateAtom - 1, StateAtom), nullptr);
  if (reply == nullptr) {
    return;
  }
  FAtom = reply->atom;
  std::free(reply);  // NOLINT(cppcoreguidelines-no-malloc): xcb hands its replies out so
  if (FAtom != XCB_ATOM_NONE) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

TOwnStateEcho::~TOwnStateEcho() {
  if (FAtom != XCB_ATOM_NONE && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

void TOwnStateEcho::Expect(const QWindow& Window) {
  if (FAtom != XCB_ATOM_NONE) {
    FWindow = static_cast<std::uint32_t>(Window.winId());
  }
}

bool TOwnStateEcho::nativeEventFilter(const QByteArray& EventType, void* Message,
                                      qintptr* /*Result*/) {
  if (FWindow == 0 || EventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(Message);
  const int type = event->response_type & 0x7F;
  if (type == XCB_MAP_NOTIFY) {
    // Once mapped, the window's state is the window manager's to write too.
    xcb_map_notify_event_t mapped;
    std::memcpy(&mapped, event, sizeof mapped);
    if (mapped.window == FWindow) {
      FWindow = 0;
    }
    return false;
  }
  if (type != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  xcb_property_notify_event_t notify;
  std::memcpy(&notify, event, sizeof notify);
  if (notify.window != FWindow || notify.atom != FAtom || notify.state != XCB_PROPERTY_NEW_VALUE) {
    return false;
  }
  // Written before the map, while the window was withdrawn: the value is
  // Qt's own. The report's time comes again with the other properties Qt
  // writes after this one.
  FWindow = 0;
  return true;
}

}  // namespace zandel::qt
