#!/usr/bin/python3
"""A stand-in notification service for tests of the real program, on the session bus.

It owns org.freedesktop.Notifications, records every notice it is sent, and opens one, or chooses one of its
actions, on request. One JSON object per line both ways:

  out {"event": "ready"}                                       the service name is owned
  out {"event": "notified", "id": 1, "app": "Velmora", "summary": S, "body": B, "actions": [...],
       "replaces": 0, "hints": {...}}                          a notice was sent
  out {"event": "closed", "id": 1}                             the program took a notice away
  in  {"op": "invoke", "id": 1, "action": "default"}          -> {"reply": null}   (the notice opened, or an action)
  any failure                                                   -> {"error": "text"}
"""
import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
from stand_in import emit, serve  # noqa: E402

SERVICE_XML = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>
"""
PATH = "/org/freedesktop/Notifications"
INTERFACE = "org.freedesktop.Notifications"

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
last_id = [0]


def on_call(connection, sender, path, interface, method, params, invocation):
    if method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (["actions", "body", "body-markup"],)))
    elif method == "Notify":
        app, replaces, icon, summary, body, actions, hints, timeout = params.unpack()
        last_id[0] += 1
        invocation.return_value(GLib.Variant("(u)", (last_id[0],)))
        emit({"event": "notified", "id": last_id[0], "app": app, "replaces": replaces, "icon": icon,
              "summary": summary, "body": body, "actions": actions, "hints": {k: str(v) for k, v in hints.items()}})
    elif method == "CloseNotification":
        invocation.return_value(None)
        emit({"event": "closed", "id": params.unpack()[0]})
    elif method == "GetServerInformation":
        invocation.return_value(GLib.Variant("(ssss)", ("fake", "tests", "1", "1.2")))
    else:
        invocation.return_value(None)


def handle(request):
    if request["op"] == "invoke":
        bus.emit_signal(None, PATH, INTERFACE, "ActionInvoked", GLib.Variant("(us)", (request["id"], request["action"])))
        bus.emit_signal(None, PATH, INTERFACE, "NotificationClosed", GLib.Variant("(uu)", (request["id"], 2)))
        return None
    raise ValueError("unknown op " + request["op"])


node = Gio.DBusNodeInfo.new_for_xml(SERVICE_XML)
bus.register_object(PATH, node.interfaces[0], on_call, None, None)
serve(bus, "org.freedesktop.Notifications", handle)
