#!/usr/bin/python3
"""A stand-in tray host for tests of the real program, on the session bus.

It owns org.kde.StatusNotifierWatcher and reports each item that registers, then acts on the items as a tray
would, on request. One JSON object per line both ways:

  out {"event": "ready"}                                     the watcher name is owned
  out {"event": "registered", "service": "org.kde…-123-1"}  an item registered
  out {"event": "new-tooltip", "sender": ":1.5"}             an item said its tooltip changed (NewToolTip)
  in  {"op": "properties", "service": S}                    -> {"reply": {...every item property...}}
  in  {"op": "layout", "service": S}                        -> {"reply": [id, {props}, [children]]}
  in  {"op": "activate", "service": S}                      -> {"reply": null}   (a left click)
  in  {"op": "click", "service": S, "label": "Quitter"}    -> {"reply": null}   (the menu item chosen)
  in  {"op": "host", "registered": false}                   -> {"reply": null}   (the tray host goes or comes)
  argument --no-host: the watcher runs with no tray host registered (as on a desktop that draws no tray)
  any failure                                               -> {"error": "text"}
"""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
from stand_in import emit, serve  # noqa: E402

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>
"""

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
items = []
host = {"registered": "--no-host" not in sys.argv}


def plain(value):
    """JSON-friendly form of an unpacked variant."""
    if isinstance(value, (bytes, bytearray)):
        return len(value)
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, dict):
        return {k: plain(v) for k, v in value.items()}
    return value


def icon_summary(width, height, argb):
    """An icon bitmap as [width, height, byte count, number of pixels that are not fully transparent]."""
    return [width, height, len(argb), sum(1 for alpha in argb[0::4] if alpha)]


def on_watcher_call(connection, sender, path, interface, method, params, invocation):
    if method == "RegisterStatusNotifierItem":
        service = params.unpack()[0]
        # An item may pass its object path instead of a bus name: then the sender is the service.
        if service.startswith("/"):
            service = sender
        items.append(service)
        invocation.return_value(None)
        emit({"event": "registered", "service": service, "sender": sender})
    else:
        invocation.return_value(None)


def on_watcher_property(connection, sender, path, interface, name):
    if name == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", items)
    if name == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", host["registered"])
    return GLib.Variant("i", 0)


def call(service, path, interface, method, args, reply_type):
    return bus.call_sync(service, path, interface, method, args, GLib.VariantType(reply_type) if reply_type else None,
                         Gio.DBusCallFlags.NONE, 5000, None)


def set_host(registered):
    host["registered"] = registered
    signal = "StatusNotifierHostRegistered" if registered else "StatusNotifierHostUnregistered"
    bus.emit_signal(None, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher", signal, None)


def handle(request):
    op = request["op"]
    if op == "host":
        set_host(request["registered"])
        return None
    service = request["service"]
    if op == "properties":
        reply = call(service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll",
                     GLib.Variant("(s)", ("org.kde.StatusNotifierItem",)), "(a{sv})")
        properties = reply.unpack()[0]
        properties["IconPixmap"] = [icon_summary(*pixmap) for pixmap in properties.get("IconPixmap", [])]
        return plain(properties)
    menu_path = call(service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "Menu")), "(v)").unpack()[0]
    if op == "layout":
        reply = call(service, menu_path, "com.canonical.dbusmenu", "GetLayout",
                     GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
        return plain(reply.unpack()[1])
    if op == "activate":
        call(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate", GLib.Variant("(ii)", (0, 0)),
             None)
        return None
    if op == "click":
        layout = call(service, menu_path, "com.canonical.dbusmenu", "GetLayout", GLib.Variant("(iias)", (0, -1, [])),
                      "(u(ia{sv}av))").unpack()[1]
        ids = [child[0] for child in layout[2] if child[1].get("label") == request["label"]]
        if not ids:
            raise ValueError("no menu item labelled " + request["label"])
        call(service, menu_path, "com.canonical.dbusmenu", "Event",
             GLib.Variant("(isvu)", (ids[0], "clicked", GLib.Variant("i", 0), 0)), None)
        return None
    raise ValueError("unknown op " + op)


bus.signal_subscribe(None, "org.kde.StatusNotifierItem", "NewToolTip", None, None, Gio.DBusSignalFlags.NONE,
                     lambda _c, sender, *_: emit({"event": "new-tooltip", "sender": sender}))
node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_watcher_call, on_watcher_property, None)
serve(bus, "org.kde.StatusNotifierWatcher", handle)
