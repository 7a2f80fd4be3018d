#!/usr/bin/python3
"""A small window at the top left of the display that offers a file for drag and drop, as a file manager would.
Argument: the file's path. Prints "ready" once the window is on screen."""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

uri = GLib.filename_to_uri(sys.argv[1], None)
window = Gtk.Window(title="Source de fichiers")
window.move(0, 0)
window.set_default_size(100, 60)
label = Gtk.EventBox()
label.add(Gtk.Label(label="fichier"))
label.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [Gtk.TargetEntry.new("text/uri-list", 0, 0)],
                     Gdk.DragAction.COPY | Gdk.DragAction.MOVE)
label.connect("drag-data-get", lambda widget, context, data, info, time: data.set_uris([uri]))
window.add(label)
window.connect("destroy", Gtk.main_quit)
window.show_all()
GLib.timeout_add(300, lambda: print("ready", flush=True) and False)
Gtk.main()
